#include <benchmark/benchmark.h>

#include <algorithm>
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
    bool Sounding() const noexcept override { return app.sound.mixer.Sounding(); }
    platform::SoundStarts* Starts() noexcept override { return app.sound.mixer.Starts(); }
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

// Hands the mixer's buffers to the device and notes when the one holding the first frame of an
// effect went back and how many buffers it was asked for. A source that does not `tell` keeps
// the device awake through any silence, as every source did before the device learnt to sleep.
struct EffectTap final : platform::AudioSource {
    audio::Mixer& mixer;
    audio::MediaPlayer& effect;
    const bool tell;
    std::atomic<bool> armed{false};
    std::atomic<bool> armedLoud{false};
    std::atomic<Clock::rep> heardAt{0};
    std::atomic<Clock::rep> loudAt{0};
    std::atomic<Clock::rep> lastCall{0};
    std::atomic<std::int64_t> calls{0};
    EffectTap(audio::Mixer& m, audio::MediaPlayer& e, bool t) : mixer(m), effect(e), tell(t) {}
    void Render(float* stereo, std::int32_t frames) noexcept override {
        mixer.Render(stereo, frames);
        const Clock::rep now = Clock::now().time_since_epoch().count();
        ++calls;
        lastCall = now;
        if (armed && effect.Position() > 0) {
            heardAt = now;
            armed = false;
        }
        const auto samples = static_cast<std::size_t>(frames) * platform::kAudioChannels;
        if (armedLoud && std::any_of(stereo, stereo + samples, [](float v) { return v != 0; })) {
            loudAt = now;
            armedLoud = false;
        }
    }
    bool Sounding() const noexcept override { return !tell || mixer.Sounding(); }
    platform::SoundStarts* Starts() noexcept override { return tell ? mixer.Starts() : nullptr; }
};

enum class DeviceState { keptAwake, asleep, playingMusic };

// Waits until the device has asked for nothing for a few buffers' time.
void WaitForSleep(const EffectTap& tap) {
    constexpr auto kFewBuffers = std::chrono::milliseconds(60);
    while (Clock::now() - Clock::time_point(Clock::duration(tap.lastCall.load())) < kFewBuffers) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// From an effect's Play to the device's thread handing over the buffer that holds its first
// sample, and the one that holds its first sample that is not zero, on SDL's disk driver, which
// asks for buffers at the pace of a real sound card: with the device kept awake through the silence
// as before, asleep after one, and awake for music (at no volume, so that only the effect is
// heard). Reported as the median and the worst of all trials.
void EffectToFirstSample(benchmark::State& bench) {
    if (!HaveGameSounds(bench)) return;
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    const auto state = static_cast<DeviceState>(bench.range(0));
    audio::MediaPlayer music;
    audio::MediaPlayer effect;
    music.FileName = "sounds\\ingame.mp3";
    music.Open();
    music.SetPlayerVolume(0);
    effect.FileName = "sounds\\move.mp3";
    effect.Open();
    audio::Mixer mixer({&music, &effect});
    EffectTap tap(mixer, effect, state != DeviceState::keptAwake);
    std::string error;
    auto device = platform::SdlAudioOutput::Open(tap, error);
    if (!device) {
        bench.SkipWithError(("no sound device: " + error).c_str());
        return;
    }
    if (state == DeviceState::playingMusic) music.Play();
    std::vector<double> delays;
    std::vector<double> loudDelays;
    for (auto _ : bench) {
        effect.Stop();
        effect.SeekToStart();
        if (state == DeviceState::asleep) {
            WaitForSleep(tap);
        } else {
            // A request lands at any moment of the device's cycle.
            std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 12000));
        }
        tap.armed = true;
        tap.armedLoud = true;
        const auto asked = Clock::now();
        effect.Play();
        while (tap.armed || tap.armedLoud) std::this_thread::yield();
        const std::chrono::duration<double> delay(
            Clock::time_point(Clock::duration(tap.heardAt.load())) - asked);
        const std::chrono::duration<double> loudDelay(
            Clock::time_point(Clock::duration(tap.loudAt.load())) - asked);
        delays.push_back(delay.count());
        loudDelays.push_back(loudDelay.count());
        bench.SetIterationTime(delay.count());
    }
    std::sort(delays.begin(), delays.end());
    std::sort(loudDelays.begin(), loudDelays.end());
    bench.counters["median_ms"] = delays[delays.size() / 2] * 1000;
    bench.counters["max_ms"] = delays.back() * 1000;
    bench.counters["nonzero_median_ms"] = loudDelays[loudDelays.size() / 2] * 1000;
    bench.counters["nonzero_max_ms"] = loudDelays.back() * 1000;
}
BENCHMARK(EffectToFirstSample)
    ->ArgName("kept_awake_0_asleep_1_music_2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond);

// How many buffers a second the device asks for while nothing plays, once a second has passed:
// kept awake as before, and left to sleep.
void DeviceCallsPerSecondInSilence(benchmark::State& bench) {
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    audio::MediaPlayer effect;
    audio::Mixer mixer({&effect});
    EffectTap tap(mixer, effect, bench.range(0) != 0);
    std::string error;
    auto device = platform::SdlAudioOutput::Open(tap, error);
    if (!device) {
        bench.SkipWithError(("no sound device: " + error).c_str());
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    constexpr auto kSpan = std::chrono::seconds(3);
    for (auto _ : bench) {
        const std::int64_t before = tap.calls;
        std::this_thread::sleep_for(kSpan);
        bench.counters["calls_per_s"] =
            static_cast<double>(tap.calls - before) / std::chrono::duration<double>(kSpan).count();
    }
}
BENCHMARK(DeviceCallsPerSecondInSilence)
    ->ArgName("sleeps")
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
