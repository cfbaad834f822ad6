#pragma once

#include <cstdint>

namespace lapinor {

// A colour as the game writes it: 0xBBGGRR, blue in the high byte.
using Colour = std::uint32_t;

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kLime = 0x00FF00;
constexpr Colour kYellow = 0x00FFFF;
constexpr Colour kNavy = 0x800000;
constexpr Colour kGray = 0x808080;
constexpr Colour kSilver = 0xC0C0C0;

namespace platform {

// Images hold pixels as 0x00RRGGBB; this pair is the one place where the two orders meet.
constexpr std::uint32_t ToPixel(Colour c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Colour FromPixel(std::uint32_t p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace platform
}  // namespace lapinor
