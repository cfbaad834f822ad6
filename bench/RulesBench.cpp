#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "game/NewGame.h"
#include "game/Tick.h"
#include "platform/HeadlessWindow.h"
#include "render/FramePipeline.h"

namespace lapinor {
namespace {

struct QuietWindow : platform::HeadlessWindow {
    void Present(const platform::Image&) override {}
};

// A snake of 383 segments winding over the board back and forth from the bottom row up, its
// head at the start of row 1 heading right into the one free cell, and a bonus on the board.
void LongSnakeGame(Application& app) {
    app.Start();
    app.random.Restart(1);
    app.random.Freeze(true);
    NewGame(app);
    GameState& s = app.state;
    std::int32_t k = 0;
    for (std::int32_t y = 1; y <= GridHeight; ++y) {
        for (std::int32_t i = 0; i < GridWidth; ++i) {
            const std::int32_t x = (y % 2 == 1) ? i + 1 : GridWidth - i;
            if (k < 383) s.snake[++k] = {x, y};
        }
    }
    // Reverse so that the head is the last cell laid and the tail the first.
    for (std::int32_t a = 1, b = 383; a < b; ++a, --b) std::swap(s.snake[a], s.snake[b]);
    s.snakeLength = 383;
    s.bonusKind = bkImmortal;
    s.bonusCell = {12, 8};
    s.direction = s.pendingDirection = dirLeft;
}

// One tick with no step due: the clocks and the bonus.
void TickWithLongSnake(benchmark::State& bench) {
    QuietWindow window;
    Application app(window);
    LongSnakeGame(app);
    GameState& s = app.state;
    for (auto _ : bench) {
        s.stepTimer = 0;
        s.bonusLifeTimer = 0;
        PhystimerTimer(app);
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
        PhystimerTimer(app);
        benchmark::DoNotOptimize(s.snake[1]);
    }
}
BENCHMARK(StepWithLongSnake);

// A composed playing frame with that snake and the bonus: board copy, 383 cells, the label.
void PlayingFrameWithLongSnake(benchmark::State& bench) {
    QuietWindow window;
    Application app(window);
    LongSnakeGame(app);
    bool done = false;
    for (auto _ : bench) {
        ApplicationEvents1Idle(app, done);
        benchmark::DoNotOptimize(app.images.FrameImage.Pixels());
    }
}
BENCHMARK(PlayingFrameWithLongSnake);

}  // namespace
}  // namespace lapinor
