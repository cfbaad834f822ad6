// A player may point `--add-level` at any file at all. A JPEG or PNG is read or refused, the
// image left alone when refused; and making a level of it gives either a baseline JPEG of the
// board's size or one line saying why not.

#include <string>

#include "Harness.h"
#include "PictureCost.h"
#include "PictureLoad.h"
#include "data/LevelPicture.h"
#include "platform/Jpeg.h"
#include "platform/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor;
    fuzz::FreshGameFolder();
    fuzz::CheckPictureLoad(fuzz::AsText(data, size),
                           [](const std::string& path, platform::Image& image) {
                               return platform::ReadPictureFile(path, image).outcome ==
                                      platform::PictureRead::Outcome::loaded;
                           });
    std::string level, error;
    bool levelMade = false;
    {
        const fuzz::AllocationPeak memory;
        levelMade = MakeLevelPicture("levels/picture", level, error);
        fuzz::RequireWithinAllowance(
            memory, fuzz::ClaimedPixels(fuzz::AsText(data, size), platform::kPictureBudget));
    }
    if (!levelMade) {
        fuzz::Require(!error.empty() && error.find('\n') == std::string::npos,
                      "a picture that makes no level says why in one line");
        return 0;
    }
    fuzz::WriteGameFile("levels/lev01.res", level);
    platform::Image made;
    fuzz::Require(platform::LoadJpeg("levels/lev01.res", made) &&
                      made.Width() == kLevelPictureSize.width &&
                      made.Height() == kLevelPictureSize.height,
                  "a level made of a picture is a JPEG the size of the board");
    fuzz::Require(level.find("\xFF\xC0") != std::string::npos,
                  "a level made of a picture is a baseline JPEG");
    return 0;
}
