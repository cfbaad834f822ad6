#pragma once

#include <filesystem>

#include "Canvas.h"

namespace lapinor::content {

// A baseline JFIF file, the kind every JPEG decoder reads, made by the encoder the game itself
// makes a player's photo into a level with.
bool WriteJpeg(const std::filesystem::path& path, const Canvas& picture, int quality);

}  // namespace lapinor::content
