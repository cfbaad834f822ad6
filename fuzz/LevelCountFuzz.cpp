// Whatever the level count file says, the pictures picked are numbered 1 … count (1 for a count
// below it), and a level folder without a single loadable picture still gives the game its black
// 600 x 400 picture, reached without leaving the game folder.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "Harness.h"
#include "app/Application.h"
#include "data/LevelSet.h"
#include "platform/headless/HeadlessWindow.h"

namespace lapinor::fuzz {
namespace {

constexpr int kPicks = 32;

// A level picture's name is "levels\lev" and at least two digits, with a leading zero only to
// make up the two.
std::int64_t PictureNumber(const std::string& path) {
    constexpr std::string_view kPrefix = "levels\\lev", kSuffix = ".res";
    if (path.size() < kPrefix.size() + kSuffix.size() + 2 || !path.starts_with(kPrefix) ||
        !path.ends_with(kSuffix)) {
        return -1;
    }
    const std::string digits =
        path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    if (digits.size() > 2 && digits[0] == '0') return -1;
    return std::stoll(digits);
}

// Level folders are edited by hand: a folder and a FIFO under picture names must count as
// pictures that do not load, and must not hold the game.
void PlantNonPictures() {
    std::filesystem::create_directory("levels/lev02.res");
    Require(::mkfifo("levels/lev03.res", 0644) == 0, "the harness can plant a FIFO");
}

}  // namespace
}  // namespace lapinor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor::fuzz;
    FreshGameFolder();
    PlantNonPictures();
    WriteGameFile("levels/levnum.dat", AsText(data, size));
    lapinor::platform::HeadlessWindow window;
    lapinor::Application app(window);
    lapinor::platform::Image& picture = app.images.PictureImage;
    picture.SetSize(600, 400);
    picture.brush = lapinor::kWhite;
    picture.FillRect({0, 0, 600, 400});

    OpenedPaths opened;
    app.state.levelCount = lapinor::ReadLevelCount(app.folders);
    const std::int64_t most = std::max(app.state.levelCount, 1);
    std::string path;
    for (int i = 0; i < kPicks; ++i) {
        path = lapinor::LevelPicturePath(app.random.Below(app.state.levelCount) + 1);
        const std::int64_t number = PictureNumber(path);
        Require(number >= 1 && number <= most, "a picked picture is one of the count", path);
    }
    lapinor::LoadLevelPicture(app.images.PictureImage, app.folders, path, app.state.levelCount);
    Require(picture.Width() == 600 && picture.Height() == 400,
            "without a loadable picture the game gets a 600 x 400 one");
    Require(std::all_of(picture.Pixels(), picture.Pixels() + 600 * 400,
                        [](std::uint32_t pixel) { return pixel == 0; }),
            "the picture without a level picture is black");
    RequireInsideGameFolder(opened);
    return 0;
}
