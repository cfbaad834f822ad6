#pragma once

#include <cstdint>
#include <vector>

#include "platform/Events.h"
#include "platform/Stick.h"

namespace lapinor::platform {

// Game controllers in the browser play as they do on the desktop (desktop/Gamepads.cpp): a second
// keyboard, the d-pad and the left stick as the arrows, A Enter, B Esc, Start P, Back F1, the
// shoulders Shift+Tab and Tab. The browser only tells what each pad holds now, so the pads are
// read once a frame and what changed since becomes key events. Browsers show a pad to a page only
// after one of its buttons was pressed there; the game never waits for one.
class WebGamepads {
  public:
    // Adds the key events of every change since the last read to `out`. A pad gone meanwhile
    // lets go of all it held, so nothing stays pressed.
    void Read(std::vector<Event>& out);

  private:
    struct Pad {
        std::int32_t index = 0;
        std::uint32_t held = 0;  // the buttons of the browser's standard layout, a bit each
        StickDirection stick = StickDirection::none;
    };
    std::vector<Pad> pads_;
};

}  // namespace lapinor::platform
