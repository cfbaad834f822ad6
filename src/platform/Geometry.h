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
    bool Empty() const { return bottom <= top; }
    friend bool operator==(const Rows&, const Rows&) = default;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace lapinor
