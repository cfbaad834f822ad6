#pragma once

#include <filesystem>

namespace lapinor::content {

// The 24 tiles of the "default" skin: snake heads, straight pieces, bends and tails that join
// at the 25-pixel cell pitch, and the four rabbits, on the see-through key colour.
bool WriteSkinTiles(const std::filesystem::path& skinFolder);

}  // namespace lapinor::content
