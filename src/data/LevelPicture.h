#pragma once

#include <string>

#include "platform/Geometry.h"

namespace lapinor {

// A level picture covers the whole board: 24 x 16 cells of 25 pixels.
constexpr Size kLevelPictureSize{600, 400};
// A tenth of the board a side; anything smaller would be blown up into a blur.
constexpr Size kSmallestPlayerPicture{60, 40};
constexpr int kLevelPictureQuality = 90;

// A player's own picture (a JPEG or a PNG) made into a level picture: turned upright as the
// camera says, scaled to cover the board and cut evenly to it, and encoded as a baseline JPEG.
// False, with one line that names the file and says what is wrong with it, for a file that is
// missing, no picture, damaged, smaller than kSmallestPlayerPicture or larger than the game reads.
bool MakeLevelPicture(const std::string& path, std::string& jpeg, std::string& error);

}  // namespace lapinor
