#pragma once

#include <cstdint>
#include <string_view>

#include "game/GameState.h"
#include "platform/Image.h"
#include "ui/Layout.h"

// The screens' widgets, drawn afresh on every frame from their layout entry and the state the
// painter passes in. A widget is hot when its id is `hot`, the item the pointer last found. Each
// one sets only the pen, brush and font attributes it needs and leaves them so for whatever is
// drawn next; the painters build on that.

namespace lapinor::ui {

void DrawButton(platform::Image& frame, HotItem hot, const Button& button, Language language);
// The tick is drawn bigger than the box: its long stroke ends above the box's top right corner.
void DrawCheckBox(platform::Image& frame, HotItem hot, const CheckBox& box, bool checked,
                  Language language);
void DrawSlider(platform::Image& frame, HotItem hot, const Slider& slider, bool enabled,
                std::int32_t minValue, std::int32_t value, std::int32_t maxValue);
// The caret stands 14 pixels further right for every character of `value`. A field the keyboard
// highlights has a yellow frame.
void DrawTextField(platform::Image& frame, const TextField& field, std::string_view value,
                   bool caretVisible, bool highlighted, Language language);
// Where the knob of a slider at `value` stands.
std::int32_t SliderKnobX(const LayoutRect& rect, std::int32_t minValue, std::int32_t value,
                         std::int32_t maxValue);
// The value whose knob stands at `x`; not held to the range, so an x beyond the ends gives a
// value beyond them.
std::int32_t SliderValueAt(const LayoutRect& rect, std::int32_t minValue, std::int32_t maxValue,
                           std::int32_t x);

}  // namespace lapinor::ui
