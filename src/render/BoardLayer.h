#pragma once

#include "game/GameState.h"
#include "render/Images.h"

namespace lapinor {

// Redraws the cached still part of the board: picture, cover and rabbits, the cover as the skin's
// grass or as plain squares.
void RebuildBoardLayer(Images& images, const GameState& state, bool useSkin);

}  // namespace lapinor
