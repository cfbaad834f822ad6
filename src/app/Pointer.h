#pragma once

#include <cstdint>

#include "platform/Keys.h"
#include "ui/Layout.h"

namespace lapinor {

class Application;

// Finds the widget under the pointer (the hot item), sounds when the pointer comes onto a new one
// and drags a volume slider while the left button is held.
void HandlePointerMove(Application& app, platform::ShiftState shift, std::int32_t x,
                       std::int32_t y);
// Acts on the hot item, whatever button went down and wherever: a click does not look at its own
// position, except for the slider's value.
void HandlePointerPress(Application& app, platform::MouseButton button, platform::ShiftState shift,
                        std::int32_t x, std::int32_t y);

// What a click on the hot item does, its click sound first; `x` is where on the frame it was,
// which only a slider looks at.
void PressHotItem(Application& app, std::int32_t x);
// Makes `item` the hot one, sounding as the pointer does when it comes onto a new item.
void HighlightItem(Application& app, HotItem item);

// Both edges count as inside: x = left + width is still over the widget.
bool PointInRect(std::int32_t x, std::int32_t y, const ui::LayoutRect& rect);

}  // namespace lapinor
