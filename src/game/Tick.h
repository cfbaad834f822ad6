#pragma once

#include <cstdint>

#include "game/GameState.h"

namespace lapinor {

struct Game;

// One tick of the game timer: 20 ms more of game time, a step when one is due, then the bonus
// and the immortality clocks.
void OnGameTick(Game& game);
// Game time between two steps: the step interval, halved while hurrying or immortal.
std::int32_t StepThreshold(const GameState& state);

}  // namespace lapinor
