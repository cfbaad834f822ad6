#pragma once

#include <cstdint>

#include "game/GameState.h"
#include "ui/Texts.h"

namespace lapinor::ui {

// One line of the help screen: line n stands 15 pixels lower than line n - 1; the numbers left
// out are empty lines. The three bonus lines carry the bonus whose picture they show in the skin
// style.
struct HelpLine {
    std::int32_t n;
    Phrase text;
    BonusKind bonus = bkNone;
};

constexpr HelpLine helpLines[] = {
    {1, texts::credit1},
    {2, texts::credit2},
    {3, texts::credit3},
    {5, texts::credit4},
    {7, texts::keysHeading},
    {8, texts::keysArrows},
    {9, texts::keysOthers},
    {11, texts::aimHeading},
    {12, texts::aim1},
    {13, texts::aim2},
    {15, texts::bonusHeading},
    {16, texts::bonusShorten, bkShorten},
    {18, texts::bonusSlow, bkResetSpeed},
    {20, texts::bonusImmortal, bkImmortal},
    {22, texts::goodLuck},
};

}  // namespace lapinor::ui
