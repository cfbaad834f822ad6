#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Colour.h"

namespace lapinor::testing {

constexpr Colour kGrassColour = 0x20A040;

// Tile i is a 26 x 26 picture: a 16-pixel square of TileColour(i) centred on the see-through
// colour, so a test can tell every tile from every other one and see what shows around it.
Colour TileColour(std::size_t tile, Colour shift = 0);
// Writes a complete skin (grass.jpg and the 24 tiles) into `folder`.
void WriteSkin(const std::filesystem::path& folder, Colour shift = 0);

}  // namespace lapinor::testing
