#include "game/NewGame.h"

#include "app/Application.h"
#include "data/LevelSet.h"
#include "render/BoardLayer.h"
#include "ui/Screens.h"

namespace lapinor {

void ResetBoard(Application& app) {
    GameState& s = app.state;
    for (std::int32_t i = 1; i <= CellCount; ++i) {
        s.coverList[i] = {(i - 1) % GridWidth + 1, (i - 1) / GridWidth + 1};
    }
    s.coveredCount = CellCount;
    s.hurryHold = false;
    s.hurry = false;
    s.hurryTimer = 0;
    s.immortal = false;
    s.immortalLeft = 0;
    s.bonusKind = bkNone;
    s.bonusLifeTimer = 0;
    s.bonusJumpTimer = 0;
    s.bonusSpawnTimer = 0;
    for (std::int32_t i = 1; i <= 5; ++i) s.rabbits[i] = {};
    RebuildBoardLayer(app);
    s.drawEnabled = true;
    s.canResume = false;
}

void NewGame(Application& app) {
    GameState& s = app.state;
    ResetBoard(app);
    s.drawEnabled = false;
    app.random.Reseed();
    LoadLevelPicture(app, PickLevelPicture(app));

    s.snakeLength = 5;
    for (std::int32_t k = 1; k <= 5; ++k) s.snake[k] = {6 - k, 5};
    s.direction = dirRight;
    s.pendingDirection = dirRight;
    s.stepTimer = 0;
    SetSpeed(s, 5);
    s.messageLine1 = "Unknown Error";
    s.messageLine2.clear();
    s.hotItem = hiNone;
    s.frameCount = 0;
    s.fps = 0;
    s.playTime = 0;
    s.recordRank = NoRank;
    s.gameFinished = false;

    // Any covered cell, each equally likely, five different ones; the snake is not looked at.
    for (std::int32_t i = 1; i <= 5; ++i) {
        Cell cell;
        bool taken = true;
        while (taken) {
            cell = s.coverList[app.random.Below(s.coveredCount) + 1];
            taken = false;
            for (std::int32_t j = 1; j <= i; ++j) taken = taken || s.rabbits[j] == cell;
        }
        s.rabbits[i] = cell;
    }

    RebuildBoardLayer(app);
    s.drawEnabled = true;
    s.canResume = true;
    SetScreen(app, smPlaying);
}

}  // namespace lapinor
