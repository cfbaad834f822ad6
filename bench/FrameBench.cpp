#include <benchmark/benchmark.h>

#include <cstring>

#include "app/Application.h"
#include "app/FramePipeline.h"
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
void ScaleFrameIntoWindow(benchmark::State& bench) {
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
        app.scaler.Scale(app.images.FrameImage, target, app.images.PresentImage);
        benchmark::DoNotOptimize(app.images.PresentImage.Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScaleFrameIntoWindow)->Args({1920, 1080})->Args({1202, 802})->Args({450, 300});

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

}  // namespace
}  // namespace lapinor

BENCHMARK_MAIN();
