#include "game/Bonus.h"

#include "game/Game.h"
#include "game/Movement.h"

namespace lapinor {
namespace {

constexpr std::int32_t kSpawnPeriod = 14000;
constexpr std::int32_t kBonusLife = 7000;
constexpr std::int32_t kJumpPeriod = 1000;
constexpr std::int32_t kImmortalityLength = 15900;
constexpr std::int32_t kImmortalityEnd = 100;
constexpr std::int32_t kShortenedLength = 5;
constexpr std::int32_t kResetSpeed = 5;

void TrySpawn(Game& game) {
    GameState& s = game.state;
    // Row before column: the draws come in this order.
    const std::int32_t y = game.random.Below(GridHeight) + 1;
    const std::int32_t x = game.random.Below(GridWidth) + 1;
    s.bonusCell = {x, y};
    // Kind 0 is an attempt that brings nothing, one time in four.
    s.bonusKind = game.random.Below(4);
    if (s.bonusKind != bkNone)
        game.consequences.PlayEffect(EffectChannel::bonus, "sounds\\bonus.mp3");
    s.bonusSpawnTimer = 0;
    s.bonusLifeTimer = 0;
    s.bonusJumpTimer = 0;
}

void Jump(Game& game) {
    GameState& s = game.state;
    const auto code = static_cast<Direction>(game.random.Below(5));
    const ClampedCell landed = ClampToBoard(NeighbourCell(s.bonusCell, code));
    s.bonusCell = landed.cell;
    if (!landed.outside && code != dirStay)
        game.consequences.PlayEffect(EffectChannel::bonus, "sounds\\jump.mp3");
}

}  // namespace

void AdvanceBonusClocks(Game& game) {
    GameState& s = game.state;
    const std::int32_t interval = kTickMs;
    if (s.bonusKind == bkNone) {
        s.bonusSpawnTimer += interval;
        if (s.bonusSpawnTimer >= kSpawnPeriod) TrySpawn(game);
        return;
    }
    s.bonusLifeTimer += interval;
    if (s.bonusLifeTimer >= kBonusLife) {
        game.consequences.PlayEffect(EffectChannel::bonus, "sounds\\bonus_disappear.mp3");
        s.bonusKind = bkNone;
        s.bonusLifeTimer = 0;
        s.bonusJumpTimer = 0;
    }
    // The jump clock runs on in the tick the bonus vanished; having just been zeroed, it cannot
    // bring a seventh jump.
    s.bonusJumpTimer += interval;
    if (s.bonusJumpTimer >= kJumpPeriod) {
        Jump(game);
        s.bonusJumpTimer = 0;
    }
}

void TakeBonus(Game& game) {
    GameState& s = game.state;
    if (!(s.snake[1] == s.bonusCell)) return;
    switch (s.bonusKind) {
        case bkShorten:
            game.consequences.PlayEffect(EffectChannel::bonus, "sounds\\length.mp3");
            s.snakeLength = kShortenedLength;
            break;
        case bkResetSpeed:
            game.consequences.PlayEffect(EffectChannel::bonus, "sounds\\speed.mp3");
            SetSpeed(s, kResetSpeed);
            break;
        case bkImmortal:
            game.consequences.PlayEffect(EffectChannel::bonus, "sounds\\immortal.mp3");
            // Still the music of a mortal snake: the spell's own music comes with the next
            // regular music check, within 400 ms.
            game.consequences.UpdateMusic();
            s.immortalLeft = kImmortalityLength;
            s.immortal = true;
            break;
        default:
            break;
    }
    s.bonusKind = bkNone;
}

void CountDownImmortality(Game& game) {
    GameState& s = game.state;
    if (!s.immortal) return;
    s.immortalLeft -= kTickMs;
    if (s.immortalLeft <= kImmortalityEnd) {
        game.consequences.StopSpellMusic();
        // Chosen while the spell still holds; the game music returns at the next music check.
        game.consequences.UpdateMusic();
        s.immortal = false;
    }
}

}  // namespace lapinor
