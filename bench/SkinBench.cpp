#include <benchmark/benchmark.h>

#include "LongSnake.h"
#include "app/FramePipeline.h"
#include "render/BoardDrawing.h"

namespace lapinor {
namespace {

// Both need the staged "default" skin: run them in the game folder (make bench does).
bool SkinReady(Application& app, benchmark::State& bench) {
    if (app.skinLoaded) {
        app.settings.useSkin = true;
        return true;
    }
    bench.SkipWithError("no complete skin here");
    return false;
}

// The picture, the grass over the covered cells and five rabbits drawn whole into the frame, the
// cover worked out anew, as after a bite.
void DrawSkinBoardWhole(benchmark::State& bench) {
    QuietWindow window;
    Application app(window);
    app.Start();
    NewGame(app.game);
    if (!SkinReady(app, bench)) return;
    // Half the board uncovered: every cell is either whited out or left to the grass.
    GameState& s = app.state;
    s.coveredCount = CellCount / 2;
    for (auto _ : bench) {
        BoardDrawing().Draw(app.images.FrameImage, app.images, app.state, app.settings.useSkin);
        benchmark::DoNotOptimize(app.images.FrameImage.Pixels());
    }
}
BENCHMARK(DrawSkinBoardWhole);

// A composed playing frame with the 383-segment snake drawn in the skin's pieces.
void PlayingFrameWithLongSkinSnake(benchmark::State& bench) {
    QuietWindow window;
    Application app(window);
    LongSnakeGame(app);
    if (!SkinReady(app, bench)) return;
    app.composition.BoardChanged();
    bool done = false;
    for (auto _ : bench) {
        ComposeAndPresent(app, done);
        benchmark::DoNotOptimize(app.images.FrameImage.Pixels());
    }
}
BENCHMARK(PlayingFrameWithLongSkinSnake);

}  // namespace
}  // namespace lapinor
