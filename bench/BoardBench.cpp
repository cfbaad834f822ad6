#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "data/LevelSet.h"
#include "game/NewGame.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessWindow.h"
#include "render/BoardLayer.h"

namespace lapinor {
namespace {

// The plain cover at its most expensive: all 384 cells covered, five rabbits.
void RebuildPlainBoardLayer(benchmark::State& bench) {
    platform::HeadlessWindow window;
    Application app(window);
    app.Start();
    NewGame(app.game);
    app.settings.useSkin = false;
    for (auto _ : bench) {
        RebuildBoardLayer(app.images, app.state, app.settings.useSkin);
        benchmark::DoNotOptimize(app.images.BoardLayer.Pixels());
    }
}
BENCHMARK(RebuildPlainBoardLayer);

// The skin's grass cover with half the cells uncovered, as after each bite in the middle of a
// game. Run it in the staged game folder (make bench does), where the skin is.
void RebuildSkinBoardLayer(benchmark::State& bench) {
    platform::HeadlessWindow window;
    Application app(window);
    app.Start();
    if (!app.skinLoaded) {
        bench.SkipWithError("no skin here");
        return;
    }
    NewGame(app.game);
    app.state.coveredCount = CellCount / 2;
    for (auto _ : bench) {
        RebuildBoardLayer(app.images, app.state, true);
        benchmark::DoNotOptimize(app.images.BoardLayer.Pixels());
    }
}
BENCHMARK(RebuildSkinBoardLayer);

// A whole new game, the JPEG decode of a 600 x 400 level picture included. Run it in the staged
// game folder (make bench does), where the level pictures are.
void StartNewGame(benchmark::State& bench) {
    if (!platform::FileExists(LevelPicturePath(1))) {
        bench.SkipWithError("no level pictures here");
        return;
    }
    platform::HeadlessWindow window;
    Application app(window);
    app.Start();
    for (auto _ : bench) {
        NewGame(app.game);
        benchmark::DoNotOptimize(app.images.PictureImage.Pixels());
    }
}
BENCHMARK(StartNewGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapinor
