#pragma once

#include <cstdio>
#include <string>

#include "platform/Image.h"
#include "platform/PictureFile.h"

namespace lapinor::platform {

// Decodes a JPEG file into the image at its own size. A missing, truncated or foreign file gives
// false and leaves the image as it was.
bool LoadJpeg(const std::string& path, Image& image);

// The same from an open file, saying why it did not load, with the size the header claims and
// the orientation its Exif data gives.
PictureRead DecodeJpeg(std::FILE* file, Image& image);

// The image as a baseline JFIF file, the kind every JPEG decoder reads, at `quality` (1 to 100).
bool EncodeJpeg(const Image& image, int quality, std::string& bytes);

}  // namespace lapinor::platform
