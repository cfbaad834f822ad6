#include "game/Movement.h"

#include <utility>

#include "app/Application.h"
#include "game/Eating.h"
#include "game/Ranking.h"
#include "sound/Effects.h"
#include "sound/Music.h"
#include "ui/Screens.h"
#include "ui/Texts.h"

namespace lapinor {
namespace {

struct Ending {
    const char* effect;
    const char* text;  // Windows-1251
};

constexpr Ending kWallEnding = {"sounds\\wall.mp3", ui::texts::wall.russian};
constexpr Ending kBodyEnding = {"sounds\\eatitself.mp3", ui::texts::ateItself.russian};

void Crash(Application& app, const Ending& ending) {
    StopMusic(app);
    EndGame(app, ending.effect, ending.text);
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

void MoveStep(Application& app) {
    GameState& s = app.state;
    const Cell target = NeighbourCell(s.snake[1], s.direction);
    if (ClampToBoard(target).outside) {
        // An immortal snake waits at the wall until it is turned away.
        if (!s.immortal) Crash(app, kWallEnding);
        return;
    }
    if (!s.immortal && HitsBody(s, target)) {
        Crash(app, kBodyEnding);
        return;
    }
    if (TryEatRabbit(app, target)) return;

    Cell carried = s.snake[1];
    s.snake[1] = target;
    for (std::int32_t k = 2; k <= s.snakeLength; ++k) {
        std::swap(carried, s.snake[k]);
        // Each request restarts the effect, so it is heard once per step, from the last one.
        PlaySound1(app, "sounds\\move.mp3");
    }
}

void EndGame(Application& app, const std::string& effect, const std::string& text) {
    PlaySound1(app, effect);
    if (RankFinishedGame(app)) {
        ShowMessageScreen(app, text);
    } else {
        ShowQuestionScreen(app, text, kNewGameQuestion);
    }
}

}  // namespace lapinor
