#include <benchmark/benchmark.h>

#include <cstring>

#include "app/Application.h"
#include "platform/HeadlessWindow.h"
#include "render/FramePipeline.h"

namespace lapinor {
namespace {

// The floor: one plain copy of a 601 x 401 frame.
void FrameCopy(benchmark::State& bench) {
    platform::Image from, to;
    from.SetSize(601, 401);
    to.SetSize(601, 401);
    for (auto _ : bench) {
        std::memcpy(to.Pixels(), from.Pixels(), 601 * 401 * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FrameCopy);

// A window that lets frames go, so that only composing them is measured.
struct DiscardingWindow : platform::HeadlessWindow {
    void Present(const platform::Image&) override {}
};

// An idle pass at design size: the board copy and the frame counter over it.
void ComposeFrameWithCounter(benchmark::State& bench) {
    DiscardingWindow window;
    Application app(window);
    app.Start();
    app.settings.showFps = true;
    app.state.fps = 1234;
    app.state.screenMode = smPlaying;
    bool done = false;
    for (auto _ : bench) {
        ApplicationEvents1Idle(app, done);
        benchmark::DoNotOptimize(app.images.FrameImage.Pixels());
    }
}
BENCHMARK(ComposeFrameWithCounter);

}  // namespace
}  // namespace lapinor

BENCHMARK_MAIN();
