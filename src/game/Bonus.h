#pragma once

namespace lapinor {

struct Game;

// Every tick: a new bonus after 14 s without one; a bonus on the board jumps each second and
// vanishes after 7 s.
void AdvanceBonusClocks(Game& game);
// After every step: the head standing on the bonus takes it.
void TakeBonus(Game& game);
// Every tick while immortal: the spell wears off at 100 ms left.
void CountDownImmortality(Game& game);

}  // namespace lapinor
