#pragma once

#include <string>
#include <string_view>

namespace lapinor {

// Writes one of the game's data files whole or not at all; a failure costs one line on stderr
// and leaves the old file as it was.
void SaveDataFile(std::string_view gamePath, const std::string& bytes);

}  // namespace lapinor
