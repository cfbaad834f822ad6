#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lapinor {

class Application;

// How many level pictures there are, on the first line.
constexpr const char* kLevelCountFile = "levels\\levnum.dat";

// Reads how many level pictures there are from "levels\levnum.dat" (5 when it cannot say).
void ReadLevelCount(Application& app);
// The path of a random level picture, "levels\lev01.res" and so on.
std::string PickLevelPicture(Application& app);
std::string LevelPicturePath(std::int32_t number);
// Loads the picture at `path` into the level picture. When it is missing or broken the other
// numbers are tried in turn, and when none loads the game is played on a black picture.
void LoadLevelPicture(Application& app, const std::string& path);

}  // namespace lapinor
