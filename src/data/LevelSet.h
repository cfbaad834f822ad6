#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lapinor {

class Application;
class TextReader;

// How many level pictures there are, on the first line.
constexpr const char* kLevelCountFile = "levels\\levnum.dat";

// Reads how many level pictures there are from "levels\levnum.dat" (5 when it cannot say).
void ReadLevelCount(Application& app);
// The number at the start of a count file; nothing when there is none (a missing, empty or blank
// file) or it is not a whole number.
std::optional<std::int32_t> ReadCountNumber(TextReader& file);
// The path of a random level picture, "levels\lev01.res" and so on.
std::string PickLevelPicture(Application& app);
std::string LevelPicturePath(std::int32_t number);
// Loads the picture at `path` into the level picture. When it is missing or broken the other
// numbers are tried in turn, and when none loads the game is played on a black picture.
void LoadLevelPicture(Application& app, const std::string& path);

}  // namespace lapinor
