#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "app/Application.h"
#include "app/FramePipeline.h"
#include "game/NewGame.h"
#include "platform/headless/HeadlessWindow.h"

namespace lapinor {
namespace {

// A window that lets frames go, so that only composing them is measured.
struct DiscardingWindow : platform::HeadlessWindow {
    void Present(const platform::Image&, Rows) override {}
};

// The floors: one plain copy of a 601 x 401 frame, and of a full-HD window's worth of pixels
// (what presenting into a 1920 x 1080 window is held against).
void FrameCopy(benchmark::State& bench) {
    const auto width = static_cast<std::int32_t>(bench.range(0));
    const auto height = static_cast<std::int32_t>(bench.range(1));
    platform::Image from, to;
    from.SetSize(width, height);
    to.SetSize(width, height);
    const auto bytes = static_cast<std::size_t>(width) * height * sizeof(std::uint32_t);
    for (auto _ : bench) {
        std::memcpy(to.Pixels(), from.Pixels(), bytes);
        benchmark::DoNotOptimize(to.Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FrameCopy)->Args({601, 401})->Args({1920, 1080});

// The 601 x 401 frame scaled into the letterbox of a window: full HD (a fractional scale of
// about 2.69), twice the frame (whole-number) and 450 x 300 (shrunk to about three quarters).
// `whole`: every row drawn again each time, as after a change of size, which is what a moving
// frame costs per row scaled; else the same frame again, which costs its look for changes only.
void ScaleIntoWindow(benchmark::State& bench, bool whole) {
    const auto width = static_cast<std::int32_t>(bench.range(0));
    const auto height = static_cast<std::int32_t>(bench.range(1));
    DiscardingWindow window;
    Application app(window);
    app.Start();
    window.Resize(width, height);
    bool done = false;
    ComposeAndPresent(app, done);
    const Rect target = app.letterbox.targetRect;
    for (auto _ : bench) {
        if (whole) app.scaler.Forget();
        app.scaler.Scale(app.images.FrameImage, target, app.images.PresentImage);
        benchmark::DoNotOptimize(app.images.PresentImage.Pixels());
        benchmark::ClobberMemory();
    }
}
void ScaleFrameIntoWindow(benchmark::State& bench) {
    ScaleIntoWindow(bench, false);
}
BENCHMARK(ScaleFrameIntoWindow)->Args({1920, 1080})->Args({1202, 802})->Args({450, 300});
void ScaleWholeFrameIntoWindow(benchmark::State& bench) {
    ScaleIntoWindow(bench, true);
}
BENCHMARK(ScaleWholeFrameIntoWindow)->Args({1920, 1080})->Args({1202, 802})->Args({450, 300});

// An idle pass at design size: the board copy and the frame counter over it.
void ComposeFrameWithCounter(benchmark::State& bench) {
    DiscardingWindow window;
    Application app(window);
    app.Start();
    app.settings.showFps = true;
    app.frames.fps = 1234;
    app.state.screenMode = smPlaying;
    bool done = false;
    for (auto _ : bench) {
        ComposeAndPresent(app, done);
        benchmark::DoNotOptimize(app.images.FrameImage.Pixels());
    }
}
BENCHMARK(ComposeFrameWithCounter);

// A window that counts the frames it is sent and lets them go.
struct CountingWindow : platform::HeadlessWindow {
    std::int64_t frames = 0;
    void Present(const platform::Image&, Rows) override { ++frames; }
};

// Round a rectangle two cells in from the walls, clockwise, so that the game goes on a while.
void SteerRound(GameState& s) {
    const Cell head = s.snake[1];
    Direction& d = s.pendingDirection;
    if (s.direction == dirStay) d = dirRight;
    if (s.direction == dirRight && head.x >= GridWidth - 2) d = dirDown;
    if (s.direction == dirDown && head.y >= GridHeight - 2) d = dirLeft;
    if (s.direction == dirLeft && head.x <= 3) d = dirUp;
    if (s.direction == dirUp && head.y <= 3) d = dirRight;
}

// A second of play through the message loop in a window of the given size: fifty ticks, the
// steps among them, and the frames those bring. With range 2 at 1, the frame is composed and
// compared after every tick, as it once was; the counter is the frames the window was sent.
void PlayOneSecond(benchmark::State& bench) {
    const auto width = static_cast<std::int32_t>(bench.range(0));
    const auto height = static_cast<std::int32_t>(bench.range(1));
    const bool everyTick = bench.range(2) != 0;
    CountingWindow window;
    Application app(window);
    app.Start();
    window.Resize(width, height);
    app.random.Restart(1);
    app.random.Freeze(true);
    NewGame(app.game);
    std::int64_t seconds = 0;
    for (auto _ : bench) {
        const std::int64_t end = window.Now() + 1000;
        while (window.Now() < end) {
            SteerRound(app.state);
            app.loop.RunUntil(std::min<std::int64_t>(window.Now() + kTickMs, end));
            if (everyTick) app.loop.Invalidate();
        }
        // The same twenty seconds of a game over and over, so that both ways play the same.
        if (++seconds % 20 == 0 || app.state.screenMode != smPlaying) {
            bench.PauseTiming();
            NewGame(app.game);
            app.loop.Invalidate();  // as a key starting the game would
            bench.ResumeTiming();
        }
    }
    bench.counters["frames/s"] =
        static_cast<double>(window.frames) / static_cast<double>(seconds > 0 ? seconds : 1);
}
BENCHMARK(PlayOneSecond)
    ->Args({601, 401, 0})
    ->Args({601, 401, 1})
    ->Args({1280, 853, 0})
    ->Args({1280, 853, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Iterations(1000);  // fifty whole games: the frames sent come out the same either way

}  // namespace
}  // namespace lapinor

BENCHMARK_MAIN();
