#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Image.h"

namespace lapinor::testing {

// What a window pixel of `target` ought to show: the frame's colours under it, each weighed by the
// share of the pixel it covers, worked out in real numbers (channels rounded to the nearest).
Colour AreaAverage(const platform::Image& frame, const Rect& target, std::int32_t x,
                   std::int32_t y);

// The largest difference in any channel between `into` and the area average over the target.
std::int32_t LargestAreaAverageError(const platform::Image& frame, const Rect& target,
                                     const platform::Image& into);

}  // namespace lapinor::testing
