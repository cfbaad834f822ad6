#pragma once

#include <cstdint>

#include "platform/Image.h"

namespace lapinor::graphics {

using platform::Image;

// The picture scaled by one factor for both sides until it just covers width x height, and what
// then sticks out cut off evenly on either side: a photo keeps its proportions and its centre
// stays in the middle. Shrinking averages the whole area each new pixel covers; enlarging blends
// the nearest pixels bilinearly. A picture of exactly that size comes out unchanged.
void FillAndCrop(const Image& source, std::int32_t width, std::int32_t height, Image& out);

}  // namespace lapinor::graphics
