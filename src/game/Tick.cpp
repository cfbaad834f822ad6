#include "game/Tick.h"

#include "app/Application.h"
#include "game/Bonus.h"
#include "game/Movement.h"

namespace lapinor {
namespace {

constexpr std::int32_t kHurryDelay = 600;

void AdvanceHurry(GameState& s, std::int32_t interval) {
    if (!s.hurryHold) return;
    s.hurryTimer += interval;
    if (s.hurryTimer >= kHurryDelay) {
        s.hurryHold = false;
        s.hurry = true;
        s.hurryTimer = 0;
    }
}

}  // namespace

std::int32_t StepThreshold(const GameState& s) {
    // Hurry and immortality together still halve the interval only once.
    return (s.hurry || s.immortal) ? s.stepInterval / 2 : s.stepInterval;
}

// Every part runs to the end of the list, even after a step that ended the game: the bonus may
// still be taken and its clocks still advance in that tick.
void PhystimerTimer(Application& app) {
    GameState& s = app.state;
    const std::int32_t interval = app.Phystimer.Interval();
    s.playTime += interval;
    s.stepTimer += interval;
    AdvanceHurry(s, interval);
    if (s.stepTimer >= StepThreshold(s)) {
        s.direction = s.pendingDirection;
        MoveStep(app);
        s.stepTimer = 0;  // the part beyond the threshold is dropped
        TakeBonus(app);
    }
    AdvanceBonusClocks(app);
    CountDownImmortality(app);
}

}  // namespace lapinor
