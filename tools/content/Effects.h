#pragma once

#include "Sound.h"

namespace lapinor::content {

struct Effect {
    const char* file;  // name in the sounds folder
    Sound (*make)();
};

// The sixteen effects, each named as the game asks for it; three of them WAV.
extern const Effect kEffects[16];

}  // namespace lapinor::content
