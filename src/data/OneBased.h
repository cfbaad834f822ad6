#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lapinor {

// An array the game counts from 1, as it does every board list and
// its hall of fame.
template <typename T, std::size_t N>
struct OneBased {
    std::array<T, N> items{};
    T& operator[](std::int32_t i) { return items.at(static_cast<std::size_t>(i - 1)); }
    const T& operator[](std::int32_t i) const { return items.at(static_cast<std::size_t>(i - 1)); }
};

}  // namespace lapinor
