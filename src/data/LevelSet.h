#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/GameFolders.h"
#include "platform/Image.h"

namespace lapinor {

// How many level pictures there are, on the first line.
constexpr const char* kLevelCountFile = "levels\\levnum.dat";

// Reads how many level pictures there are from "levels\levnum.dat" (5 when it cannot say).
std::int32_t ReadLevelCount(const platform::GameFolders& folders);
// The path of level picture `number`, "levels\lev01.res" and so on.
std::string LevelPicturePath(std::int32_t number);
// Loads the picture at `path` into `picture`. When it is missing or broken the other numbers up to
// `levelCount` are tried in turn, and when none loads the game is played on a black picture.
void LoadLevelPicture(platform::Image& picture, const platform::GameFolders& folders,
                      const std::string& path, std::int32_t levelCount);

}  // namespace lapinor
