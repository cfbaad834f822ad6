#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lapinor::content {

// A PNG of 8-bit RGBA rows, top row first, as desktops take their icons.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace lapinor::content
