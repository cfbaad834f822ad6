#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/OneBased.h"
#include "game/Cell.h"
#include "platform/Geometry.h"

namespace lapinor {

using BonusKind = std::int32_t;
constexpr BonusKind bkNone = 0;
constexpr BonusKind bkShorten = 1;
constexpr BonusKind bkResetSpeed = 2;
constexpr BonusKind bkImmortal = 3;

using ScreenMode = std::uint8_t;
constexpr ScreenMode smPlaying = 0;
constexpr ScreenMode smPaused = 1;
constexpr ScreenMode smMainMenu = 2;
constexpr ScreenMode smHelp = 3;
constexpr ScreenMode smQuestion = 4;
constexpr ScreenMode smMessage = 5;
constexpr ScreenMode smNameEntry = 6;
constexpr ScreenMode smHallOfFame = 7;
constexpr ScreenMode smSettings = 8;

using HotItem = std::uint8_t;
constexpr HotItem hiNone = 0;

constexpr std::int32_t NoRank = 9999999;

// The rules' record of the game: board, snake, rabbits, bonus, clocks, the result and the screen
// shown. All times are milliseconds of game time.
struct GameState {
    OneBased<Cell, CellCount> coverList;  // first coveredCount entries are still covered
    OneBased<Cell, CellCount> snake;      // snake[1] is the head
    OneBased<Cell, 5> rabbits;

    std::int32_t coveredCount = 0;
    std::int32_t snakeLength = 0;
    Direction direction = 0;
    Direction pendingDirection = 0;
    std::int32_t speed = 0;
    std::int32_t stepInterval = 0;
    std::int32_t stepTimer = 0;
    bool hurryHold = false;
    std::int32_t hurryTimer = 0;
    bool hurry = false;
    BonusKind bonusKind = bkNone;
    Cell bonusCell;
    std::int32_t bonusSpawnTimer = 0;
    std::int32_t bonusLifeTimer = 0;
    std::int32_t bonusJumpTimer = 0;
    bool immortal = false;
    std::int32_t immortalLeft = 0;
    std::int32_t playTime = 0;
    ScreenMode screenMode = smPlaying;
    bool canResume = false;
    bool gameFinished = false;
    std::int32_t recordRank = 0;
    // A top-ten result whose name has not been confirmed yet; it is not counted until then.
    bool resultAwaitingName = false;
    std::int32_t levelCount = 0;
};

// Sets the speed level and the step interval that goes with it (1000 div speed).
void SetSpeed(GameState& state, std::int32_t speed);

}  // namespace lapinor
