/*
 * Turns a picture file into the bytes of a level file, in memory only: nothing here writes to
 * disk. The picture passes through read, upright turn, size check, fill and crop, and encoding,
 * and the first step that fails ends the run with one line that starts with the path. AddLevels
 * runs this for its whole batch before it takes the levels' lock, so one bad picture stops the
 * command with the level set untouched.
 */
#include "data/LevelPicture.h"

#include "graphics/Resample.h"
#include "platform/Jpeg.h"
#include "platform/Orientation.h"
#include "platform/PictureFile.h"

namespace lapinor {

namespace {

std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Gives the words after the path in the error line; `loaded` has none and yields an empty string,
// so ask only after another outcome.
std::string Problem(const platform::PictureRead& read) {
    using Outcome = platform::PictureRead::Outcome;
    switch (read.outcome) {
        case Outcome::missing:
            return "no such file";
        case Outcome::unreadable:
            return "cannot be read (" + read.reason + ")";
        case Outcome::foreign:
            return "not a JPEG or PNG picture";
        case Outcome::tooLarge:
            return "claims " + SizeText(read.width, read.height) +
                   " pixels, more than the game reads (" +
                   std::to_string(platform::kPictureBudget.side) + " a side and " +
                   std::to_string(platform::kPictureBudget.pixels) + " pixels in all)";
        case Outcome::broken:
            return "damaged or cut short";
        case Outcome::loaded:
            break;
    }
    return {};
}

}  // namespace

bool MakeLevelPicture(const std::string& path, std::string& jpeg, std::string& error) {
    platform::Image stored;
    const platform::PictureRead read = platform::ReadPictureFile(path, stored, kLevelPictureSize);
    if (read.outcome != platform::PictureRead::Outcome::loaded) {
        error = path + ": " + Problem(read);
        return false;
    }
    platform::Image upright;
    if (read.orientation != 1) platform::TurnUpright(stored, read.orientation, upright);
    // Refers to whichever image is upright, sparing a copy when no turn was needed; both must
    // outlive it.
    const platform::Image& picture = read.orientation != 1 ? upright : stored;
    // Measured after the turn, as the limits differ by side: 50 x 80 stored on its side becomes 80
    // x 50 and passes, though its stored width of 50 is under 60.
    if (picture.Width() < kSmallestPlayerPicture.width ||
        picture.Height() < kSmallestPlayerPicture.height) {
        error = path + ": " + SizeText(picture.Width(), picture.Height()) +
                " pixels, smaller than the " +
                SizeText(kSmallestPlayerPicture.width, kSmallestPlayerPicture.height) +
                " a level needs";
        return false;
    }
    platform::Image level;
    graphics::FillAndCrop(picture, kLevelPictureSize.width, kLevelPictureSize.height, level);
    // `jpeg` is first touched here, so earlier failures leave the caller's string as it was.
    if (!platform::EncodeJpeg(level, kLevelPictureQuality, jpeg)) {
        error = path + ": could not be encoded";
        return false;
    }
    return true;
}

}  // namespace lapinor
