#pragma once

#include <cstdint>

namespace lapinor {

// A rectangle as the drawing operations take it: right and bottom are exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Rows `top` up to but not including `bottom` of a picture; none when bottom is not below top.
struct Rows {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    constexpr bool Empty() const { return bottom <= top; }
    friend bool operator==(const Rows&, const Rows&) = default;
};

// Every row of any picture.
constexpr Rows kAllRows{0, 0x7FFFFFFF};

// The rows of both, as one run.
constexpr Rows RowsOfBoth(Rows a, Rows b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {a.top < b.top ? a.top : b.top, a.bottom > b.bottom ? a.bottom : b.bottom};
}

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace lapinor
