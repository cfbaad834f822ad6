#pragma once

#include <string>
#include <string_view>

namespace lapinor::platform {

// The game keeps its paths and the player's arguments as UTF-8; Windows names files in UTF-16.
// Every call into the system that takes a name goes through these, never through the ANSI code
// page, so a player called "Анна" still has a folder the game can write to.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The message Windows has for a GetLastError() code, in UTF-8 without the trailing line break.
std::string SystemMessage(unsigned long code);

}  // namespace lapinor::platform
