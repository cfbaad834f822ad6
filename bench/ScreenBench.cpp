/*
 * Measures composing one frame for each of five screens. Every benchmark hands ComposeScreen a
 * screen mode and a small function that sets the state the screen is drawn from; ComposeScreen
 * starts the game, applies both and then times ComposeAndPresent alone. The mode is written
 * straight into the state, and the setup runs once, before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "app/Application.h"
#include "app/FramePipeline.h"
#include "platform/headless/HeadlessWindow.h"
#include "ui/Layout.h"

// One composed frame of each drawn screen, to hold against FrameCopy (FrameBench.cpp): the
// board copy, the overlay and nothing else, at design size.

namespace lapinor {
namespace {

struct SilentWindow : platform::HeadlessWindow {
    void Present(const platform::Image&, Rows) override {}
};

// prepare is a plain function pointer, so the lambdas passed in cannot capture anything.
void ComposeScreen(benchmark::State& bench, ScreenMode mode, void (*prepare)(Application&)) {
    SilentWindow window;
    Application app(window);
    app.Start();
    app.settings.showFps = false;
    app.state.screenMode = mode;
    prepare(app);
    bool done = false;
    for (auto _ : bench) {
        ComposeAndPresent(app, done);
        benchmark::DoNotOptimize(app.images.FrameImage.Pixels());
    }
}

void ScreenMainMenuHot(benchmark::State& bench) {
    ComposeScreen(bench, smMainMenu, [](Application& app) {
        app.state.canResume = true;
        app.screens.hotItem = hiNewGame;
    });
}
BENCHMARK(ScreenMainMenuHot);

void ScreenSettings(benchmark::State& bench) {
    ComposeScreen(bench, smSettings, [](Application& app) {
        app.settings.musicVolume = 500;
        app.screens.hotItem = hiMusic;
        app.screens.caretVisible = true;
    });
}
BENCHMARK(ScreenSettings);

void ScreenHelp(benchmark::State& bench) {
    // Nothing to set up here, but an empty function is still needed because prepare is called
    // unconditionally.
    ComposeScreen(bench, smHelp, [](Application&) {});
}
BENCHMARK(ScreenHelp);

void ScreenHallOfFameFull(benchmark::State& bench) {
    ComposeScreen(bench, smHallOfFame, [](Application& app) {
        app.hallOfFame.entryCount = 10;
        for (std::int32_t n = 1; n <= 10; ++n) {
            // Entries count from 1: the first becomes Player 1 with 99 and 65, the tenth Player 10
            // with 90 and 605.
            app.hallOfFame.entries[n] = {"Player " + std::to_string(n), 100 - n, 60 * n + 5};
        }
        app.state.recordRank = 4;
    });
}
BENCHMARK(ScreenHallOfFameFull);

void ScreenNameEntry(benchmark::State& bench) {
    ComposeScreen(bench, smNameEntry, [](Application& app) {
        app.hallOfFame.entryCount = 1;
        app.hallOfFame.entries[1] = {"", 57, 65};
        app.state.recordRank = 1;
        app.settings.playerName = "Anonimus";
        app.screens.caretVisible = true;
    });
}
BENCHMARK(ScreenNameEntry);

}  // namespace
}  // namespace lapinor
