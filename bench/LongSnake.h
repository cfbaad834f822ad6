#pragma once

#include <utility>

#include "app/Application.h"
#include "game/NewGame.h"
#include "platform/headless/HeadlessWindow.h"

namespace lapinor {

// A window that lets frames go, so that only composing them is measured.
struct QuietWindow : platform::HeadlessWindow {
    void Present(const platform::Image&, Rows) override {}
};

// A snake of 383 segments winding over the board back and forth from the bottom row up, its
// head at the start of row 1 heading right into the one free cell, and a bonus on the board.
inline void LongSnakeGame(Application& app) {
    app.Start();
    app.random.Restart(1);
    app.random.Freeze(true);
    NewGame(app.game);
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

}  // namespace lapinor
