#include <benchmark/benchmark.h>

#include "LongSnake.h"
#include "app/Application.h"
#include "app/FramePipeline.h"
#include "game/NewGame.h"
#include "game/Tick.h"
#include "platform/headless/HeadlessWindow.h"

namespace lapinor {
namespace {

// One tick with no step due: the clocks and the bonus.
void TickWithLongSnake(benchmark::State& bench) {
    QuietWindow window;
    Application app(window);
    LongSnakeGame(app);
    GameState& s = app.state;
    for (auto _ : bench) {
        s.stepTimer = 0;
        s.bonusLifeTimer = 0;
        OnGameTick(app.game);
        benchmark::DoNotOptimize(s.playTime);
    }
}
BENCHMARK(TickWithLongSnake);

// One tick that makes a step: the body test over 381 segments and the move of all 383.
void StepWithLongSnake(benchmark::State& bench) {
    QuietWindow window;
    Application app(window);
    LongSnakeGame(app);
    GameState& s = app.state;
    s.immortal = true;  // passes over its body, so every step moves the whole snake
    for (auto _ : bench) {
        s.stepTimer = s.stepInterval;
        s.immortalLeft = 15900;
        s.bonusLifeTimer = 0;
        s.direction = s.pendingDirection = (s.snake[1].x > 12) ? dirLeft : dirRight;
        OnGameTick(app.game);
        benchmark::DoNotOptimize(s.snake[1]);
    }
}
BENCHMARK(StepWithLongSnake);

// A composed playing frame with that snake and the bonus: board copy, 383 cells, the label.
void PlayingFrameWithLongSnake(benchmark::State& bench) {
    QuietWindow window;
    Application app(window);
    LongSnakeGame(app);
    app.settings.useSkin = false;
    bool done = false;
    for (auto _ : bench) {
        ComposeAndPresent(app, done);
        benchmark::DoNotOptimize(app.images.FrameImage.Pixels());
    }
}
BENCHMARK(PlayingFrameWithLongSnake);

}  // namespace
}  // namespace lapinor
