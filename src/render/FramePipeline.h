#pragma once

#include <cstdint>

#include "game/GameState.h"

namespace lapinor {

class Application;

// The idle handler: composes one frame and presents it, and always asks to be called again.
void ApplicationEvents1Idle(Application& app, bool& done);
// Fits the 601 x 401 frame into the client area with kept proportions and centred bars.
void RecomputeScaling(Application& app);
// Samples the frame counter once a second.
void FPSTimerTimer(Application& app);

struct DesignPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const DesignPoint&, const DesignPoint&) = default;
};
// Where a point of the window's client area lies on the 601 x 401 frame.
DesignPoint ToDesign(const GameState& state, std::int32_t x, std::int32_t y);

}  // namespace lapinor
