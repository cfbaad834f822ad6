#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "data/LevelSet.h"
#include "game/NewGame.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessWindow.h"
#include "render/BoardDrawing.h"

namespace lapinor {
namespace {

// The board drawn into the frame over `range(0)` rows: all 401, or fewer from row 100 on, as
// between two steps over what the snake painted (51 rows: two bands of cells). With range(1) at
// 0 the cover is worked out again each time, as after a bite; at 1 it is kept, as between bites.
void DrawBoardOften(benchmark::State& bench, Application& app, bool useSkin) {
    const auto rows = static_cast<std::int32_t>(bench.range(0));
    const Rows drawn = rows >= FrameHeight ? kAllRows : Rows{100, 100 + rows};
    const bool kept = bench.range(1) != 0;
    BoardDrawing drawing;
    for (auto _ : bench) {
        if (!kept) drawing.Forget();
        drawing.Draw(app.images.FrameImage, app.images, app.state, useSkin, drawn);
        benchmark::DoNotOptimize(app.images.FrameImage.Pixels());
    }
}

// The plain cover at its most expensive: all 384 cells covered, five rabbits.
void DrawPlainBoard(benchmark::State& bench) {
    platform::HeadlessWindow window;
    Application app(window);
    app.Start();
    NewGame(app.game);
    app.settings.useSkin = false;
    DrawBoardOften(bench, app, false);
}
BENCHMARK(DrawPlainBoard)->Args({401, 0})->Args({401, 1})->Args({51, 1});

// The skin's grass cover with half the cells uncovered, as after each bite in the middle of a
// game. Run it in the staged game folder (make bench does), where the skin is.
void DrawSkinBoard(benchmark::State& bench) {
    platform::HeadlessWindow window;
    Application app(window);
    app.Start();
    if (!app.skinLoaded) {
        bench.SkipWithError("no skin here");
        return;
    }
    NewGame(app.game);
    app.state.coveredCount = CellCount / 2;
    DrawBoardOften(bench, app, true);
}
BENCHMARK(DrawSkinBoard)->Args({401, 0})->Args({401, 1})->Args({51, 1});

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
