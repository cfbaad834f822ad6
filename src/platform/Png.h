#pragma once

#include <cstdio>

#include "platform/Image.h"
#include "platform/PictureFile.h"

namespace lapinor::platform {

// Decodes a PNG file, whatever its depth, palette or interlacing, into the image at its own size;
// transparent parts are laid on black. A truncated or damaged file, or one claiming a picture
// beyond kPictureBudget, leaves the image as it was.
PictureRead DecodePng(std::FILE* file, Image& image);

}  // namespace lapinor::platform
