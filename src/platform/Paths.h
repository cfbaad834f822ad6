#pragma once

#include <filesystem>
#include <string>

namespace lapinor::platform {

// The game keeps its paths as UTF-8; std::filesystem takes a narrow string in the system's own
// encoding, which on Windows is the ANSI code page, so "Анна" would name another folder there.
// A path the game hands to std::filesystem, or takes back from it, goes through these.
std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace lapinor::platform
