#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/Soundtrack.h"
#include "platform/AudioOutput.h"
#include "platform/Files.h"
#include "platform/desktop/SdlAudioOutput.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "platform/headless/HeadlessWindow.h"

namespace lapinor {
namespace {

using Clock = std::chrono::steady_clock;

// The game's own music and two effects; the benchmarks run in the staged game folder.
constexpr const char* kFiles[] = {"sounds\\inmenu.mp3", "sounds\\ingame.mp3", "sounds\\inrage.mp3",
                                  "sounds\\move.mp3", "sounds\\bonus.mp3"};

bool HaveGameSounds(benchmark::State& bench) {
    for (const char* file : kFiles) {
        if (!platform::FileExists(file)) {
            bench.SkipWithError("run in the staged game folder (build/game)");
            return false;
        }
    }
    return true;
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// One second of output with all five players sounding: the music tracks and two effects that
// start over as soon as they end. Reported as the share of one core that this takes.
void MixOneSecondAllFivePlayers(benchmark::State& bench) {
    if (!HaveGameSounds(bench)) return;
    audio::MediaPlayer players[5];
    std::vector<audio::MediaPlayer*> all;
    for (int i = 0; i < 5; ++i) {
        players[i].FileName = kFiles[i];
        players[i].Open();
        players[i].SetPlayerVolume(700);
        players[i].Play();
        all.push_back(&players[i]);
    }
    audio::Mixer mixer(all);
    std::vector<float> block(platform::kAudioBufferFrames * platform::kAudioChannels);
    constexpr int kBlocksPerSecond = platform::kAudioRate / platform::kAudioBufferFrames + 1;
    for (auto _ : bench) {
        for (int b = 0; b < kBlocksPerSecond; ++b) {
            for (auto& player : players) {
                if (player.Mode() != audio::PlayerMode::playing) player.Play();
            }
            mixer.Render(block.data(), platform::kAudioBufferFrames);
            benchmark::DoNotOptimize(block.data());
        }
    }
    // Seconds per iteration over one second of sound, in per cent.
    bench.counters["core_share_pct"] = benchmark::Counter(
        0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixOneSecondAllFivePlayers)->Unit(benchmark::kMillisecond);

// Notes when the device's thread first mixes effect channel 1 after a request.
struct Tap final : platform::AudioSource {
    Application& app;
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heardAt{0};
    explicit Tap(Application& game) : app(game) {}
    void Render(float* stereo, std::int32_t frames) noexcept override {
        app.sound.mixer.Render(stereo, frames);
        if (armed && app.sound.effectPlayers[0].Position() > 0) {
            heardAt = Clock::now().time_since_epoch().count();
            armed = false;
        }
    }
};

// From the game's PlaySound1 to the device's thread having mixed its first samples, on SDL's
// disk driver, which asks for buffers at the pace of a real sound card.
void PlaySound1ToFirstSample(benchmark::State& bench) {
    if (!HaveGameSounds(bench)) return;
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    platform::HeadlessWindow window;
    Application app(window);
    app.Start();
    Tap tap(app);
    std::string error;
    auto device = platform::SdlAudioOutput::Open(tap, error);
    if (!device) {
        bench.SkipWithError(("no sound device: " + error).c_str());
        return;
    }
    double worst = 0;
    for (auto _ : bench) {
        app.sound.effectPlayers[0].Stop();
        // A request lands at any moment of the device's cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 12000));
        tap.armed = true;
        const auto asked = Clock::now();
        PlayEffect(app, EffectChannel::snake, "sounds\\move.mp3");
        while (tap.armed) std::this_thread::yield();
        const std::chrono::duration<double> delay(
            Clock::time_point(Clock::duration(tap.heardAt.load())) - asked);
        worst = std::max(worst, delay.count());
        bench.SetIterationTime(delay.count());
    }
    bench.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(PlaySound1ToFirstSample)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// Resident memory of the process before and after a game has opened its three tracks and played
// a second of each.
void ResidentWithThreeTracksOpen(benchmark::State& bench) {
    if (!HaveGameSounds(bench)) return;
    for (auto _ : bench) {
        const long before = ResidentKb();
        platform::HeadlessWindow window;
        Application app(window);
        app.Start();
        platform::HeadlessAudioOutput device(app.sound.mixer);
        for (audio::MediaPlayer* track :
             {&app.sound.menuMusic, &app.sound.gameMusic, &app.sound.rageMusic}) {
            track->Play();
        }
        device.PullUntil(1000);
        bench.counters["game_rss_MB"] = static_cast<double>(ResidentKb()) / 1024;
        bench.counters["added_MB"] = static_cast<double>(ResidentKb() - before) / 1024;
    }
}
BENCHMARK(ResidentWithThreeTracksOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapinor
