#include "support/TestGame.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace lapinor::testing {

GameFolder::GameFolder() : previous_(std::filesystem::current_path()) {
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() /
            ("lapinor-test-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    for (const char* sub : {"system", "levels", "sounds", "skins"}) {
        std::filesystem::create_directories(path_ / sub);
    }
    std::filesystem::current_path(path_);
}

GameFolder::~GameFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void GameFolder::Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream out(path_ / relative, std::ios::binary);
    out << bytes;
}

std::string GameFolder::Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TestGame::TestGame(std::int32_t frameMs, bool start)
    : window(frameMs), app(std::make_unique<Application>(window)) {
    auto output = std::make_unique<platform::HeadlessAudioOutput>(app->sound.mixer);
    audio = output.get();
    app->audioOutput = std::move(output);
    // Where the new game drops its rabbits must not decide whether a test passes: every run
    // draws the same sequence, and a test that wants other draws restarts it itself.
    app->random.Restart(1);
    app->random.Freeze(true);
    if (start) Start();
}

void TestGame::RunFor(std::int64_t ms) {
    const std::int64_t until = window.Now() + ms;
    while (!app->loop.Terminated() && window.Now() < until) {
        app->loop.Step(until);
        audio->PullUntil(window.Now());
    }
}

void TestGame::Pump() {
    // Tests set the game's state by hand before looking: the frame is painted whatever changed.
    app->loop.Invalidate();
    std::int64_t now = window.Now();
    while (app->loop.Step(now) && window.Now() == now) {
    }
    audio->PullUntil(window.Now());
}

}  // namespace lapinor::testing
