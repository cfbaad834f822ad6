#pragma once

#include <array>

#include "platform/Image.h"

namespace lapinor {

constexpr std::int32_t FrameWidth = 601;
constexpr std::int32_t FrameHeight = 401;
constexpr std::size_t SkinTileCount = 24;

// The pictures the game draws with, all living as long as the game does.
struct Images {
    explicit Images(platform::Fonts* fonts)
        : FrameImage(fonts),
          PresentImage(fonts),
          PresentStrip(fonts),
          PictureImage(fonts),
          GrassImage(fonts) {}

    platform::Image FrameImage;    // the frame being composed, 601 x 401
    platform::Image PresentImage;  // the window-sized frame while it is stretched
    platform::Image PresentStrip;  // or a few rows of it, for a window that takes strips
    platform::Image PictureImage;  // the level picture of the current game
    platform::Image GrassImage;    // the skin's grass texture
    std::array<platform::Image, SkinTileCount> SkinTiles;
};

}  // namespace lapinor
