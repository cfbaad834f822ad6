#pragma once

#include <cstdint>

#include "game/GameState.h"

namespace lapinor {

struct Game;

// One tick of the game timer: 20 ms more of game time, a step when one is due, then the bonus
// and the immortality clocks. True when the tick changed what the player sees: the snake stepped
// (and with it whatever the step ate, ended or uncovered), the bonus came, went or jumped, or the
// spell's countdown reached another whole second or ran out. Most ticks only run the clocks.
bool OnGameTick(Game& game);
// Game time between two steps: the step interval, halved while hurrying or immortal.
std::int32_t StepThreshold(const GameState& state);

}  // namespace lapinor
