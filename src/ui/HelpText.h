#pragma once

#include <cstdint>

#include "game/GameState.h"
#include "ui/HelpCredits.h"

namespace lapinor::ui {

// One line of the help screen: line n stands 15 pixels lower than line n - 1; the numbers left
// out are empty lines. The three bonus lines carry the bonus whose picture they show in the skin
// style.
struct HelpLine {
    std::int32_t n;
    const char* text;
    BonusKind bonus = bkNone;
};

constexpr HelpLine helpLines[] = {
    {1, kHelpCredit1},
    {2, kHelpCredit2},
    {3, kHelpCredit3},
    {5, kHelpCredit4},
    // ========Клавиши=======
    {7, "========\xCA\xEB\xE0\xE2\xE8\xF8\xE8======="},
    // стрелочки- управление змеюкой
    {8,
     "\xF1\xF2\xF0\xE5\xEB\xEE\xF7\xEA\xE8- \xF3\xEF\xF0\xE0\xE2\xEB\xE5\xED\xE8\xE5 "
     "\xE7\xEC\xE5\xFE\xEA\xEE\xE9"},
    // esc- меню, f1-справка, p-пауза
    {9, "esc- \xEC\xE5\xED\xFE, f1-\xF1\xEF\xF0\xE0\xE2\xEA\xE0, p-\xEF\xE0\xF3\xE7\xE0"},
    // ======Смысл игры======
    {11, "======\xD1\xEC\xFB\xF1\xEB \xE8\xE3\xF0\xFB======"},
    // Нужно поедать кроликов (^_^),
    {12,
     "\xCD\xF3\xE6\xED\xEE \xEF\xEE\xE5\xE4\xE0\xF2\xFC \xEA\xF0\xEE\xEB\xE8\xEA\xEE\xE2 "
     "(^_^),"},
    // раскрывая тем самым картинку
    {13,
     "\xF0\xE0\xF1\xEA\xF0\xFB\xE2\xE0\xFF \xF2\xE5\xEC \xF1\xE0\xEC\xFB\xEC "
     "\xEA\xE0\xF0\xF2\xE8\xED\xEA\xF3"},
    // ========Бонусы========
    {15, "========\xC1\xEE\xED\xF3\xF1\xFB========"},
    // (0_o) - уменьшает длинну змеи   ("длинну" is the game's own spelling)
    {16, "(0_o) - \xF3\xEC\xE5\xED\xFC\xF8\xE0\xE5\xF2 \xE4\xEB\xE8\xED\xED\xF3 \xE7\xEC\xE5\xE8",
     bkShorten},
    // (T_T) - сбрасывает скорость
    {18, "(T_T) - \xF1\xE1\xF0\xE0\xF1\xFB\xE2\xE0\xE5\xF2 \xF1\xEA\xEE\xF0\xEE\xF1\xF2\xFC",
     bkResetSpeed},
    // (>_<) - режим бессмертия
    {20, "(>_<) - \xF0\xE5\xE6\xE8\xEC \xE1\xE5\xF1\xF1\xEC\xE5\xF0\xF2\xE8\xFF", bkImmortal},
    // "      У Д А Ч И   ! ! !"
    {22, "      \xD3 \xC4 \xC0 \xD7 \xC8   ! ! !"},
};

}  // namespace lapinor::ui
