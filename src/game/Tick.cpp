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

// What the board shows of the bonus and the spell; the snake shows anew at each step.
struct Seen {
    BonusKind bonusKind;
    Cell bonusCell;
    bool immortal;
    std::int32_t immortalSeconds;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen SeenOf(const GameState& s) {
    return {s.bonusKind, s.bonusKind == bkNone ? Cell{} : s.bonusCell, s.immortal,
            s.immortal ? s.immortalLeft / 1000 : 0};
}

}  // namespace

std::int32_t StepThreshold(const GameState& s) {
    // Hurry and immortality together still halve the interval only once.
    return (s.hurry || s.immortal) ? s.stepInterval / 2 : s.stepInterval;
}

// Every part runs to the end of the list, even after a step that ended the game: the bonus may
// still be taken and its clocks still advance in that tick.
bool OnGameTick(Game& game) {
    GameState& s = game.state;
    const Seen before = SeenOf(s);
    bool stepped = false;
    const std::int32_t interval = kTickMs;
    s.playTime += interval;
    s.stepTimer += interval;
    AdvanceHurry(s, interval);
    if (s.stepTimer >= StepThreshold(s)) {
        s.direction = s.pendingDirection;
        MoveStep(game);
        stepped = true;
        s.stepTimer = 0;  // the part beyond the threshold is dropped
        TakeBonus(game);
    }
    AdvanceBonusClocks(game);
    CountDownImmortality(game);
    return stepped || SeenOf(s) != before;
}

}  // namespace lapinor
