#pragma once

#include <initializer_list>
#include <vector>

#include "game/NewGame.h"
#include "game/Tick.h"
#include "support/TestGame.h"

namespace lapinor::testing {

// A round trip over every cell: row 1 from left to right, then rows 2 ... 16 back and forth
// between columns 24 and 2, then up column 1 to the start. Each cell is next to the one before,
// and the last is next to the first.
inline std::vector<Cell> RoundTrip() {
    std::vector<Cell> trip;
    for (std::int32_t x = 1; x <= GridWidth; ++x) trip.push_back({x, 1});
    for (std::int32_t y = 2; y <= GridHeight; ++y) {
        for (std::int32_t i = 0; i < GridWidth - 1; ++i) {
            trip.push_back({y % 2 == 0 ? GridWidth - i : 2 + i, y});
        }
    }
    for (std::int32_t y = GridHeight; y >= 2; --y) trip.push_back({1, y});
    return trip;
}

// A game started from NewGame on the headless window, with a fixed random start that NewGame's
// reshuffle keeps. The tick is called directly, so a test counts game time exactly.
struct PlayingGame {
    explicit PlayingGame(std::uint32_t start = 1) { Restart(start); }

    // A new game from another fixed random start, in the same window.
    void Restart(std::uint32_t start) {
        app.random.Restart(start);
        app.random.Freeze(true);
        NewGame(app.game);
    }

    TestGame game;
    Application& app = *game.app;
    GameState& s = app.state;

    void Tick(std::int32_t times = 1) {
        for (std::int32_t i = 0; i < times; ++i) OnGameTick(app.game);
    }
    // Ticks until the head leaves its cell (or the screen changes); how many it took.
    std::int32_t TicksToNextStep(std::int32_t most = 1000) {
        const Cell head = s.snake[1];
        const ScreenMode mode = s.screenMode;
        for (std::int32_t n = 1; n <= most; ++n) {
            Tick();
            if (!(s.snake[1] == head) || s.screenMode != mode) return n;
        }
        return -1;
    }
    // The snake, head first.
    void PlaceSnake(std::initializer_list<Cell> cells) {
        std::int32_t k = 0;
        for (Cell c : cells) s.snake[++k] = c;
        s.snakeLength = k;
    }
    // Rabbits out of the way, along the bottom row's right end.
    void ParkRabbits() {
        for (std::int32_t q = 1; q <= 5; ++q) s.rabbits[q] = {19 + q, 16};
    }
    // The step clock one tick short of the next step.
    void StepDueNextTick() { s.stepTimer = StepThreshold(s) - app.gameTickTimer.Interval(); }
};

}  // namespace lapinor::testing
