#pragma once

#include "game/GameState.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "render/Images.h"

namespace lapinor::testing {

// The still part of the board as the game once kept it, in a frame-sized picture of its own made
// the plainest way: the picture on black, then the plain squares one after the other, or the grass
// laid into a frame-sized mask with the uncovered cells whited out of it and the mask laid over
// the picture with white see-through; then the rabbits. The board drawn into the frame is held to
// it pixel for pixel.
platform::Image KeptBoard(const Images& images, const GameState& state, bool useSkin,
                          platform::Fonts* fonts);

}  // namespace lapinor::testing
