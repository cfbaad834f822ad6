#pragma once

#include <string>

#include "platform/Image.h"

namespace lapinor::platform {

// Decodes a JPEG file into the image at its own size. A missing, truncated or foreign file gives
// false and leaves the image as it was.
bool LoadJpeg(const std::string& path, Image& image);

}  // namespace lapinor::platform
