#include "game/Movement.h"

#include <utility>

#include "game/Eating.h"
#include "game/Game.h"
#include "game/Messages.h"
#include "game/Ranking.h"

namespace lapinor {
namespace {

struct Ending {
    const char* effect;
    const char* text;  // Windows-1251
};

constexpr Ending kWallEnding = {"sounds\\wall.mp3", messages::kWall};
constexpr Ending kBodyEnding = {"sounds\\eatitself.mp3", messages::kAteItself};

void Crash(Game& game, const Ending& ending) {
    game.consequences.StopMusic();
    EndGame(game, ending.effect, ending.text);
}

}  // namespace

ClampedCell ClampToBoard(Cell cell) {
    ClampedCell result{cell, false};
    Cell& c = result.cell;
    if (c.x <= 0) c.x = 1, result.outside = true;
    if (c.y <= 0) c.y = 1, result.outside = true;
    if (c.x > GridWidth) c.x = GridWidth, result.outside = true;
    if (c.y > GridHeight) c.y = GridHeight, result.outside = true;
    return result;
}

bool HitsBody(const GameState& s, Cell cell) {
    // The tail leaves its cell in this very step, so the head may follow it in.
    for (std::int32_t k = 2; k <= s.snakeLength - 1; ++k) {
        if (s.snake[k] == cell) return true;
    }
    return false;
}

void MoveStep(Game& game) {
    GameState& s = game.state;
    const Cell target = NeighbourCell(s.snake[1], s.direction);
    if (ClampToBoard(target).outside) {
        // An immortal snake waits at the wall until it is turned away.
        if (!s.immortal) Crash(game, kWallEnding);
        return;
    }
    if (!s.immortal && HitsBody(s, target)) {
        Crash(game, kBodyEnding);
        return;
    }
    if (TryEatRabbit(game, target)) return;

    Cell carried = s.snake[1];
    s.snake[1] = target;
    for (std::int32_t k = 2; k <= s.snakeLength; ++k) {
        std::swap(carried, s.snake[k]);
        // Each request restarts the effect, so it is heard once per step, from the last one.
        game.consequences.PlayEffect(EffectChannel::snake, "sounds\\move.mp3");
    }
}

void EndGame(Game& game, const std::string& effect, const std::string& text) {
    game.consequences.PlayEffect(EffectChannel::snake, effect);
    if (RankFinishedGame(game)) {
        game.consequences.ShowMessage(text);
    } else {
        game.consequences.ShowQuestion(text, messages::kNewGameQuestion);
    }
}

}  // namespace lapinor
