#pragma once

#include <cstdint>

#include "game/GameState.h"

namespace lapinor {

class Application;

// The direction of the step from snake[a] to snake[b].
Direction SegmentDirection(const GameState& state, std::int32_t a, std::int32_t b);

// Paints the snake and the bonus over the board layer copied into the frame.
void PaintSnakeAndBonus(Application& app);

}  // namespace lapinor
