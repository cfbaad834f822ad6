#pragma once

#include <array>

#include "data/HallOfFame.h"
#include "data/Settings.h"
#include "game/GameState.h"
#include "platform/Image.h"
#include "render/Images.h"
#include "ui/ScreenState.h"
#include "ui/Texts.h"

namespace lapinor {

// What the screens show, read and never changed by painting them.
struct ScreenView {
    const GameState& state;
    const ScreenState& screens;
    const Settings& settings;
    const HallOfFame& hallOfFame;
    // The help shows each bonus as the skin draws it.
    const std::array<platform::Image, SkinTileCount>& skinTiles;
    ui::Language language;
};

// Draws the overlay of the current screen over the board, the snake and the bonus.
void PaintScreenOverlay(const ScreenView& view, platform::Image& frame);

// Whether a screen has a text field, and with it the blinking caret.
bool ScreenShowsCaret(ScreenMode mode);

}  // namespace lapinor
