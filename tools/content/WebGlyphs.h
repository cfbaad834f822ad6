#pragma once

#include <filesystem>

namespace lapinor::content {

// Draws every letter of every face, size and weight the screens use with the desktop game's own
// font code and writes them as a glyph atlas, for the browser's game to write with.
bool WriteGlyphAtlas(const std::filesystem::path& path);

}  // namespace lapinor::content
