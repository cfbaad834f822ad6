#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace lapinor::content {

// Writes through a temporary name and renames, so a game started meanwhile never reads half a
// file.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
bool WriteWholeFile(const std::filesystem::path& path, std::string_view text);

}  // namespace lapinor::content
