#pragma once

#include <cstdint>
#include <string_view>

namespace lapinor::platform {

// What a picture file's header says, read from its bytes before anything is decoded: a decoder
// that cannot be asked to stop at the header (the browser's) is only handed a picture whose size
// is within the budget.
struct PictureHeader {
    enum class Kind { unknown, jpeg, png, bmp };
    Kind kind = Kind::unknown;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // A JPEG's Exif orientation (see Orientation.h); 1 for the others.
    std::int32_t orientation = 1;
};

// False when the bytes are none of the three kinds or their header is cut short or damaged.
bool ReadPictureHeader(std::string_view bytes, PictureHeader& header);

}  // namespace lapinor::platform
