/*
 * Sets up the state a game starts from. NewGame has ResetBoard cover every cell and clear the old
 * rabbits and bonus, then picks a level picture, lays out the snake and draws rabbits from the
 * full cover list. The playing screen is shown last, once the state is complete.
 */
#include "game/NewGame.h"

#include "game/Game.h"

namespace lapinor {

void ResetBoard(Game& game) {
    GameState& s = game.state;
    for (std::int32_t i = 1; i <= CellCount; ++i) {
        // Row by row from cell 1, 1: entry GridWidth + 1 is the first cell of row 2.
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
    game.consequences.RedrawBoard();
    s.canResume = false;
}

void NewGame(Game& game) {
    GameState& s = game.state;
    ResetBoard(game);
    game.random.Reseed();
    // With no levels Below gives 0, so level 1 is asked for.
    game.consequences.LoadLevelPicture(game.random.Below(s.levelCount) + 1);

    s.snakeLength = 5;
    for (std::int32_t k = 1; k <= 5; ++k) s.snake[k] = {6 - k, 5};
    s.direction = dirRight;
    s.pendingDirection = dirRight;
    s.stepTimer = 0;
    SetSpeed(s, 5);
    game.consequences.ResetScreensForNewGame();
    s.playTime = 0;
    s.recordRank = NoRank;
    s.gameFinished = false;

    // Any covered cell, each equally likely, five different ones; the snake is not looked at.
    for (std::int32_t i = 1; i <= 5; ++i) {
        Cell cell;
        bool taken = true;
        while (taken) {
            cell = s.coverList[game.random.Below(s.coveredCount) + 1];
            taken = false;
            for (std::int32_t j = 1; j <= i; ++j) taken = taken || s.rabbits[j] == cell;
        }
        s.rabbits[i] = cell;
    }

    // ResetBoard asked for its redraw before these rabbits were placed.
    game.consequences.RedrawBoard();
    s.canResume = true;
    game.consequences.ShowScreen(smPlaying);
}

}  // namespace lapinor
