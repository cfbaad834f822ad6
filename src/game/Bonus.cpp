#include "game/Bonus.h"

#include "app/Application.h"
#include "game/Movement.h"
#include "sound/Effects.h"
#include "sound/Music.h"

namespace lapinor {
namespace {

constexpr std::int32_t kSpawnPeriod = 14000;
constexpr std::int32_t kBonusLife = 7000;
constexpr std::int32_t kJumpPeriod = 1000;
constexpr std::int32_t kImmortalityLength = 15900;
constexpr std::int32_t kImmortalityEnd = 100;
constexpr std::int32_t kShortenedLength = 5;
constexpr std::int32_t kResetSpeed = 5;

void TrySpawn(Application& app) {
    GameState& s = app.state;
    // Row before column: the draws come in this order.
    const std::int32_t y = app.random.Below(GridHeight) + 1;
    const std::int32_t x = app.random.Below(GridWidth) + 1;
    s.bonusCell = {x, y};
    // Kind 0 is an attempt that brings nothing, one time in four.
    s.bonusKind = app.random.Below(4);
    if (s.bonusKind != bkNone) PlaySound2(app, "sounds\\bonus.mp3");
    s.bonusSpawnTimer = 0;
    s.bonusLifeTimer = 0;
    s.bonusJumpTimer = 0;
}

void Jump(Application& app) {
    GameState& s = app.state;
    const auto code = static_cast<Direction>(app.random.Below(5));
    const ClampedCell landed = ClampToBoard(NeighbourCell(s.bonusCell, code));
    s.bonusCell = landed.cell;
    if (!landed.outside && code != dirStay) PlaySound2(app, "sounds\\jump.mp3");
}

}  // namespace

void AdvanceBonusClocks(Application& app) {
    GameState& s = app.state;
    const std::int32_t interval = app.Phystimer.Interval();
    if (s.bonusKind == bkNone) {
        s.bonusSpawnTimer += interval;
        if (s.bonusSpawnTimer >= kSpawnPeriod) TrySpawn(app);
        return;
    }
    s.bonusLifeTimer += interval;
    if (s.bonusLifeTimer >= kBonusLife) {
        PlaySound2(app, "sounds\\bonus_disappear.mp3");
        s.bonusKind = bkNone;
        s.bonusLifeTimer = 0;
        s.bonusJumpTimer = 0;
    }
    // The jump clock runs on in the tick the bonus vanished; having just been zeroed, it cannot
    // bring a seventh jump.
    s.bonusJumpTimer += interval;
    if (s.bonusJumpTimer >= kJumpPeriod) {
        Jump(app);
        s.bonusJumpTimer = 0;
    }
}

void TakeBonus(Application& app) {
    GameState& s = app.state;
    if (!(s.snake[1] == s.bonusCell)) return;
    switch (s.bonusKind) {
        case bkShorten:
            PlaySound2(app, "sounds\\length.mp3");
            s.snakeLength = kShortenedLength;
            break;
        case bkResetSpeed:
            PlaySound2(app, "sounds\\speed.mp3");
            SetSpeed(s, kResetSpeed);
            break;
        case bkImmortal:
            PlaySound2(app, "sounds\\immortal.mp3");
            // Still the music of a mortal snake: the spell's own music comes with the next
            // regular music check, within 400 ms.
            UpdateMusic(app);
            s.immortalLeft = kImmortalityLength;
            s.immortal = true;
            break;
        default:
            break;
    }
    s.bonusKind = bkNone;
}

void CountDownImmortality(Application& app) {
    GameState& s = app.state;
    if (!s.immortal) return;
    s.immortalLeft -= app.Phystimer.Interval();
    if (s.immortalLeft <= kImmortalityEnd) {
        app.ragemp3.Stop();
        // Chosen while the spell still holds; the game music returns at the next music check.
        UpdateMusic(app);
        s.immortal = false;
    }
}

}  // namespace lapinor
