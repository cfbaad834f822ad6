#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Image.h"

namespace lapinor::platform {

// How a camera says its picture is to be turned to stand upright, as Exif's orientation tag:
// 1 as stored, 2 mirrored left to right, 3 turned half round, 4 mirrored top to bottom,
// 5 mirrored across the falling diagonal, 6 turned a quarter clockwise, 7 mirrored across the
// rising diagonal, 8 turned a quarter anticlockwise. A phone held upright stores 6.

// The orientation in Exif data (the TIFF structure after "Exif\0\0"); 1 when there is none or
// the data does not hold together.
std::int32_t ExifOrientation(const unsigned char* data, std::size_t size);

// The stored picture turned as `orientation` says.
void TurnUpright(const Image& stored, std::int32_t orientation, Image& upright);

}  // namespace lapinor::platform
