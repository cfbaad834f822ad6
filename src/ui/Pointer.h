#pragma once

#include <cstdint>

#include "platform/Keys.h"
#include "ui/Layout.h"

namespace lapinor {

class Application;

// Finds the widget under the pointer (the hot item), sounds when the pointer comes onto a new one
// and drags a volume slider while the left button is held.
void FormMouseMove(Application& app, platform::ShiftState shift, std::int32_t x, std::int32_t y);
// Acts on the hot item, whatever button went down and wherever: a click does not look at its own
// position, except for the slider's value.
void FormMouseDown(Application& app, platform::MouseButton button, platform::ShiftState shift,
                   std::int32_t x, std::int32_t y);

// Both edges count as inside: x = left + width is still over the widget.
bool PointInRect(std::int32_t x, std::int32_t y, const ui::LayoutRect& rect);

}  // namespace lapinor
