#include "data/LevelSet.h"

#include <algorithm>

#include "data/LevelChange.h"
#include "data/TextReader.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"

namespace lapinor {
namespace {

constexpr std::int32_t kDefaultLevelCount = 5;
// A hand-edited count can be huge; trying more names than a level folder can sensibly hold
// would only stall the new game.
constexpr std::int32_t kMostLevelsTried = 1000;

std::int32_t NumberIn(const std::string& path) {
    std::size_t digits = path.find_first_of("0123456789");
    return digits == std::string::npos ? 1 : std::atoi(path.c_str() + digits);
}

}  // namespace

std::int32_t ReadLevelCount(const platform::GameFolders& folders) {
    TextReader file(LevelFiles(folders).ForReading(kLevelCountFile));
    if (!file.Opened() || file.AtEnd()) return kDefaultLevelCount;
    // A line break alone reads as 0, and every game then plays the first picture: kept, as
    // count files have always been read that way.
    return file.ReadInteger().value_or(kDefaultLevelCount);
}

std::string LevelPicturePath(std::int32_t number) {
    return std::string(number < 10 ? "levels\\lev0" : "levels\\lev") + std::to_string(number) +
           ".res";
}

void LoadLevelPicture(platform::Image& picture, const platform::GameFolders& folders,
                      const std::string& path, std::int32_t levelCount) {
    const LevelFiles files(folders);
    if (platform::LoadJpeg(files.ForReading(path), picture)) return;
    std::int32_t count = std::clamp(levelCount, 1, kMostLevelsTried);
    std::int32_t first = NumberIn(path);
    // Every number from 1 to `count` is tried once, starting after the broken one; a first number
    // beyond the tried range (a count above the limit) leaves none of them out.
    for (std::int32_t step = 1; step <= count; ++step) {
        const auto number = static_cast<std::int32_t>((std::int64_t{first} - 1 + step) % count + 1);
        if (number == first) continue;
        if (platform::LoadJpeg(files.ForReading(LevelPicturePath(number)), picture)) return;
    }
    picture.SetSize(600, 400);  // all black
}

}  // namespace lapinor
