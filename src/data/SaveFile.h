#pragma once

#include <string>
#include <string_view>

#include "platform/GameFolders.h"

namespace lapinor {

// Writes one of the game's data files whole or not at all; a failure costs one line on stderr
// and leaves the old file as it was. True when the new file took its place.
bool SaveDataFile(const platform::GameFolders& folders, std::string_view gamePath,
                  const std::string& bytes);

}  // namespace lapinor
