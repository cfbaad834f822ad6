#pragma once

#include <cstdio>
#include <string>

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/PictureFile.h"

namespace lapinor::platform {

// Decodes a JPEG file, in colour or in print inks (CMYK), into the image at its own size. A
// missing, truncated or foreign file, or one claiming a picture beyond `budget`, gives false and
// leaves the image as it was.
bool LoadJpeg(const std::string& path, Image& image, const PictureBudget& budget = kPictureBudget);

// The same from an open file, saying why it did not load, with the size the header claims and
// the orientation its Exif data gives. A picture larger than `atLeast` both ways (once turned
// upright) may be decoded smaller, by the decoder's own scaling in eighths, as long as it still
// covers `atLeast`: a camera's photo made into a level then takes a fraction of the time and
// memory.
PictureRead DecodeJpeg(std::FILE* file, Image& image, Size atLeast = {},
                       const PictureBudget& budget = kPictureBudget);

// The image as a baseline JFIF file, the kind every JPEG decoder reads, at `quality` (1 to 100).
bool EncodeJpeg(const Image& image, int quality, std::string& bytes);

}  // namespace lapinor::platform
