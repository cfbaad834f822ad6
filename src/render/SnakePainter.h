#pragma once

#include <cstdint>

#include "game/GameState.h"
#include "render/Images.h"

namespace lapinor {

// The direction of the step from snake[a] to snake[b].
Direction SegmentDirection(const GameState& state, std::int32_t a, std::int32_t b);

// Paints the snake and the bonus, as tiles of the skin or plain, over the board drawn into the
// frame.
void PaintSnakeAndBonus(Images& images, const GameState& state, bool useSkin);

}  // namespace lapinor
