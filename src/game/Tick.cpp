#include "game/Tick.h"

#include "app/Application.h"

namespace lapinor {
namespace {

constexpr std::int32_t kHurryDelay = 600;

}  // namespace

void PhystimerTimer(Application& app) {
    GameState& s = app.state;
    const std::int32_t interval = app.Phystimer.Interval();
    s.playTime += interval;
    s.stepTimer += interval;
    if (s.hurryHold) {
        s.hurryTimer += interval;
        if (s.hurryTimer >= kHurryDelay) {
            s.hurryHold = false;
            s.hurry = true;
            s.hurryTimer = 0;
        }
    }
}

}  // namespace lapinor
