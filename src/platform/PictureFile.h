#pragma once

#include <cstdint>
#include <string>

#include "platform/Geometry.h"
#include "platform/Image.h"

namespace lapinor::platform {

// What came of reading a picture file. The size is what the header claims, once it was read.
struct PictureRead {
    enum class Outcome { loaded, missing, unreadable, foreign, tooLarge, broken };
    Outcome outcome = Outcome::broken;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // How the camera was held, as a JPEG's Exif data says: 1 upright, up to 8 (see Orientation.h).
    std::int32_t orientation = 1;
    // Why a file that is there could not be opened.
    std::string reason;
};

// Reads a picture a player hands the game, a JPEG or a PNG told apart by its first bytes, into
// `image`. Anything but a whole picture within kPictureBudget leaves the image as it was; a size
// beyond the budget is refused from the header, before any pixel is allocated. A JPEG may come
// out smaller, as long as it still covers `atLeast` (see DecodeJpeg).
PictureRead ReadPictureFile(const std::string& path, Image& image, Size atLeast = {});

}  // namespace lapinor::platform
