#pragma once

#include <string_view>

#include "platform/Image.h"

namespace lapinor::platform {

enum class PlainBmp {
    notPlain,  // another kind of BMP (palette, 16 or 32 bits, run lengths, OS/2): not read here
    failed,    // a plain one whose rows the bytes do not hold, or no memory for them
    loaded,
};

// Reads a BMP of uncompressed 24-bit rows, the kind paint programs write by default and the kind
// of the game's own skin and icon, pixel for pixel as the desktop's decoder reads it. A back end
// whose own decoder is slow for a small picture (the page's goes through the browser, a trip
// each) reads these here and leaves it the rest. The size is the caller's to have checked against
// its budget (ReadPictureHeader gives it); `image` is only changed when loaded.
PlainBmp DecodePlainBmp(std::string_view bytes, Image& image);

}  // namespace lapinor::platform
