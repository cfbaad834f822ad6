#pragma once

#include <cstdint>

namespace lapinor {

class Application;

// The keyboard's way through a screen's buttons, check boxes, sliders and text field. It moves
// the same highlight the pointer sets, so whichever was used last is what Space or a click acts on.

// Tab goes to the next item in layout order, Shift+Tab to the one before, round and round.
void MoveFocus(Application& app, bool backwards);
// Space presses the highlighted item as a click on it would; a text field takes no press.
void PressFocused(Application& app);
// + and - move a highlighted slider of a switched-on channel by `step`, within its range.
void NudgeFocusedSlider(Application& app, std::int32_t step);

}  // namespace lapinor
