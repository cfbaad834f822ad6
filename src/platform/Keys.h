#pragma once

#include <cstdint>

namespace lapinor::platform {

// Key codes as the game knows them: the Windows virtual key codes.
enum KeyCode : std::uint16_t {
    vkBack = 8,
    vkTab = 9,
    vkReturn = 13,
    vkShift = 16,
    vkControl = 17,
    vkMenu = 18,
    vkEscape = 27,
    vkSpace = 32,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkDelete = 46,
    vkF = 70,
    vkP = 80,
    vkAdd = 107,  // on the keypad
    vkSubtract = 109,
    vkF1 = 112,
    vkF2 = 113,
    vkF5 = 116,
    vkF11 = 122,
    vkOemPlus = 187,  // the "=+" key
    vkOemMinus = 189,
};

struct ShiftState {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
    bool left = false;  // pointer buttons held
    bool right = false;
    bool middle = false;
};

enum class MouseButton : std::uint8_t { left, right, middle };

}  // namespace lapinor::platform
