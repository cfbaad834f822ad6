#include "game/Tick.h"

#include "game/Bonus.h"
#include "game/Game.h"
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
void OnGameTick(Game& game) {
    GameState& s = game.state;
    const std::int32_t interval = kTickMs;
    s.playTime += interval;
    s.stepTimer += interval;
    AdvanceHurry(s, interval);
    if (s.stepTimer >= StepThreshold(s)) {
        s.direction = s.pendingDirection;
        MoveStep(game);
        s.stepTimer = 0;  // the part beyond the threshold is dropped
        TakeBonus(game);
    }
    AdvanceBonusClocks(game);
    CountDownImmortality(game);
}

}  // namespace lapinor
