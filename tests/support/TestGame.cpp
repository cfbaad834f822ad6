#include "support/TestGame.h"

namespace lapinor::testing {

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
