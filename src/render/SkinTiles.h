#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "game/GameState.h"

#include "platform/Colour.h"

namespace lapinor {

// The 24 pictures of a skin, in the order they are loaded and kept in images.SkinTiles.
enum SkinTile : std::size_t {
    tileHeadUp,
    tileHeadRight,
    tileHeadDown,
    tileHeadLeft,
    tileBodyUp,
    tileBodyRight,
    tileBodyDown,
    tileBodyLeft,
    tileTailUp,
    tileTailRight,
    tileTailDown,
    tileTailLeft,
    tileBendDownToLeft,
    tileBendDownToRight,
    tileBendUpToLeft,
    tileBendUpToRight,
    tileBendRightToUp,
    tileBendLeftToUp,
    tileBendRightToDown,
    tileBendLeftToDown,
    tileRabbitWhite,
    tileRabbitRed,
    tileRabbitGreen,
    tileRabbitBlue,
};

constexpr std::array<const char*, 24> kSkinTileFiles = {
    "head_u.bmp",       "head_r.bmp",     "head_d.bmp",       "head_l.bmp",      "body_u.bmp",
    "body_r.bmp",       "body_d.bmp",     "body_l.bmp",       "tail_u.bmp",      "tail_r.bmp",
    "tail_d.bmp",       "tail_l.bmp",     "bend_d2l.bmp",     "bend_d2r.bmp",    "bend_u2l.bmp",
    "bend_u2r.bmp",     "bend_r2u.bmp",   "bend_l2u.bmp",     "bend_r2d.bmp",    "bend_l2d.bmp",
    "rabbit_white.bmp", "rabbit_red.bmp", "rabbit_green.bmp", "rabbit_blue.bmp",
};

// The rabbit that stands for a bonus, on the board and on the help screen.
constexpr std::optional<SkinTile> BonusTile(BonusKind kind) {
    switch (kind) {
        case bkShorten:
            return tileRabbitBlue;
        case bkResetSpeed:
            return tileRabbitGreen;
        case bkImmortal:
            return tileRabbitRed;
        default:
            return std::nullopt;
    }
}

// Tile pixels of exactly this colour (red 0, green 255, blue 128) let the board show through.
constexpr Colour skinKeyColor = 0x80FF00;

}  // namespace lapinor
