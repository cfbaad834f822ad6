/*
 * Works out in floating point what a scaled frame should look like and measures how far a real
 * scaled picture strays from it. Each target pixel is mapped back to a rectangle of the frame,
 * whose colours are averaged by area; the comparison repeats this for the whole target and keeps
 * the worst channel.
 */
#include "support/AreaAverage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lapinor::testing {

Colour AreaAverage(const platform::Image& frame, const Rect& target, std::int32_t x,
                   std::int32_t y) {
    // Frame pixels per target pixel. A frame 6 wide on a target 4 wide gives 1.5, so the second
    // pixel covers 1.5 to 3: half of column 1 and all of column 2.
    const double sx = static_cast<double>(frame.Width()) / (target.right - target.left);
    const double sy = static_cast<double>(frame.Height()) / (target.bottom - target.top);
    const double left = (x - target.left) * sx, right = left + sx;
    const double top = (y - target.top) * sy, bottom = top + sy;
    double sum[3] = {0, 0, 0};
    // The frame's size bounds the loop too, in case rounding carries an edge past the last row.
    for (auto fy = static_cast<std::int32_t>(top); fy < bottom && fy < frame.Height(); ++fy) {
        const double h = std::min<double>(fy + 1, bottom) - std::max<double>(fy, top);
        for (auto fx = static_cast<std::int32_t>(left); fx < right && fx < frame.Width(); ++fx) {
            const double w = std::min<double>(fx + 1, right) - std::max<double>(fx, left);
            const Colour c = frame.PixelAt(fx, fy);
            for (int channel = 0; channel < 3; ++channel) {
                sum[channel] += w * h * ((c >> (8 * channel)) & 0xFF);
            }
        }
    }
    Colour average = 0;
    for (int channel = 0; channel < 3; ++channel) {
        auto value = static_cast<Colour>(std::lround(sum[channel] / (sx * sy)));
        average |= std::min<Colour>(value, 255) << (8 * channel);
    }
    return average;
}

std::int32_t LargestAreaAverageError(const platform::Image& frame, const Rect& target,
                                     const platform::Image& into) {
    // An empty target compares nothing and gives 0.
    std::int32_t largest = 0;
    for (std::int32_t y = target.top; y < target.bottom; ++y) {
        for (std::int32_t x = target.left; x < target.right; ++x) {
            const Colour want = AreaAverage(frame, target, x, y), got = into.PixelAt(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                auto a = static_cast<std::int32_t>((want >> (8 * channel)) & 0xFF);
                auto b = static_cast<std::int32_t>((got >> (8 * channel)) & 0xFF);
                largest = std::max(largest, std::abs(a - b));
            }
        }
    }
    return largest;
}

}  // namespace lapinor::testing
