#pragma once

#include <cmath>
#include <cstdint>

namespace lapinor {

// Every real that becomes an integer goes through here: to the nearest, an exact half to the
// even neighbour (0.5 -> 0, 1.5 -> 2, 99.5 -> 100).
inline std::int32_t RoundHalfEven(double value) {
    double floor = std::floor(value);
    double fraction = value - floor;
    auto low = static_cast<std::int64_t>(floor);
    if (fraction > 0.5 || (fraction == 0.5 && low % 2 != 0)) ++low;
    return static_cast<std::int32_t>(low);
}

}  // namespace lapinor
