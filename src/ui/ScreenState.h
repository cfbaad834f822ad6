#pragma once

#include <string>

#include "game/GameState.h"

namespace lapinor {

// What the screens keep between frames: the highlighted item (and the one before, to sound only
// when it changes), the message or question shown, and the caret's blink.
struct ScreenState {
    HotItem hotItem = hiNone;
    HotItem previousHotItem = hiNone;
    std::string messageLine1;  // Windows-1251
    std::string messageLine2;
    bool caretVisible = false;
};

}  // namespace lapinor
