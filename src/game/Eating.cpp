#include "game/Eating.h"

#include <algorithm>
#include <cmath>

#include "game/Game.h"
#include "game/Messages.h"
#include "game/Movement.h"
#include "game/Round.h"

namespace lapinor {
namespace {

constexpr std::int32_t kWinLimit = 7;

bool IsRabbitCell(const GameState& s, Cell cell) {
    for (std::int32_t q = 1; q <= 5; ++q) {
        if (s.rabbits[q] == cell) return true;
    }
    return false;
}

// A won game that is entered again keeps eating; its snake would outgrow the 384 places of its
// list, so at full length it moves like a plain step and keeps 384 segments.
void ShiftSnakeOntoRabbit(GameState& s, Cell rabbit) {
    const std::int32_t shifted = std::min(s.snakeLength, CellCount - 1);
    for (std::int32_t k = shifted; k >= 1; --k) s.snake[k + 1] = s.snake[k];
    s.snake[1] = rabbit;
    if (!s.immortal && s.snakeLength < CellCount) ++s.snakeLength;
}

void DrawSpeedUp(Game& game) {
    GameState& s = game.state;
    const std::int32_t n = RoundHalfEven(std::sqrt(static_cast<double>(s.speed)));
    // The draw is made even when it cannot count, so the rabbits land the same either way.
    if (game.random.Below(n) == 0 && !s.immortal) SetSpeed(s, s.speed + 1);
}

void CheckCoverList(Game& game) {
    const GameState& s = game.state;
    for (std::int32_t j = 1; j <= s.coveredCount; ++j) {
        const Cell c = s.coverList[j];
        if (c.x == 0 || c.y == 0)
            game.consequences.ShowQuestion(messages::kRabbitBug1, messages::kRabbitBug2);
    }
}

void MoveRabbit(Game& game, std::int32_t q) {
    GameState& s = game.state;
    Cell cell;
    do {
        cell = s.coverList[game.random.Below(s.coveredCount) + 1];
    } while (IsRabbitCell(s, cell));
    s.rabbits[q] = cell;
}

}  // namespace

bool TryEatRabbit(Game& game, Cell target) {
    bool eaten = false;
    for (std::int32_t q = 1; q <= 5; ++q) {
        if (game.state.rabbits[q] == target) {
            EatRabbit(game, q);
            eaten = true;
        }
    }
    return eaten;
}

void EatRabbit(Game& game, std::int32_t q) {
    GameState& s = game.state;
    game.consequences.PlayEffect(EffectChannel::snake, "sounds\\eat.mp3");
    const Cell rabbit = s.rabbits[q];
    ShiftSnakeOntoRabbit(s, rabbit);
    DrawSpeedUp(game);
    UncoverCell(s, rabbit);
    CheckCoverList(game);
    if (s.coveredCount < kWinLimit) {
        s.coveredCount = 0;
        // A win keeps the music going; only the crashes stop it.
        EndGame(game, "sounds\\congratulate.mp3", messages::kWon);
    } else {
        MoveRabbit(game, q);
    }
    game.consequences.RedrawBoard();
}

void UncoverCell(GameState& s, Cell cell) {
    const std::int32_t c = s.coveredCount;
    std::int32_t i = 1;
    while (i <= c && !(s.coverList[i] == cell)) ++i;
    // Only a covered cell is moved; in a won game entered again nothing is covered any more.
    if (i > c) return;
    for (std::int32_t j = i; j < c; ++j) s.coverList[j] = s.coverList[j + 1];
    s.coverList[c] = cell;
    s.coveredCount = c - 1;
}

}  // namespace lapinor
