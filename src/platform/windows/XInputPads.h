#pragma once

#include <windows.h>
#include <xinput.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Events.h"
#include "platform/Stick.h"

namespace lapinor::platform {

// The buttons of an XInput pad the game takes, as PadBit each: A, B, Start, Back, the shoulders
// and the d-pad. The others (X, Y, the thumbs, the triggers) mean nothing to the game.
std::uint32_t PadButtonsOf(const XINPUT_GAMEPAD& gamepad);

// Where the left stick points now, when it pointed `held` before. XInput counts the stick's y
// upwards; the game's stick, as SDL and the browser give it, downwards.
StickDirection StickOf(StickDirection held, const XINPUT_GAMEPAD& gamepad);

// Game controllers on Windows play as they do on the desktop and in the browser: a second
// keyboard, the d-pad and the left stick as the arrows, A Enter, B Esc, Start P, Back F1, the
// shoulders Shift+Tab and Tab. XInput only tells what a pad holds now, so the four slots are read
// from the message loop and what changed since becomes key events. A pad in use is read every
// few milliseconds; an empty slot only now and then, as reading one costs far more than reading a
// pad and a pad plugged in may well wait a second to be noticed.
class XInputPads {
  public:
    // XInputGetState, or a stand-in for it in a test.
    using ReadState = std::function<DWORD(DWORD slot, XINPUT_STATE* state)>;

    static constexpr std::int64_t kPadEvery = 10;
    static constexpr std::int64_t kEmptySlotEvery = 2000;

    XInputPads();
    explicit XInputPads(ReadState read);

    // Reads every slot due at `now` and adds the key events of what changed to `out`. A pad
    // gone lets go of all it held, so nothing stays pressed.
    void Poll(std::int64_t now, std::vector<Event>& out);
    // When the next slot is due to be read.
    std::int64_t NextPoll() const;

  private:
    struct Slot {
        bool connected = false;
        DWORD packet = 0;
        std::uint32_t buttons = 0;
        StickDirection stick = StickDirection::none;
        std::int64_t due = 0;
    };

    ReadState read_;
    std::array<Slot, XUSER_MAX_COUNT> slots_{};
};

}  // namespace lapinor::platform
