#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Events.h"
#include "platform/Stick.h"

union SDL_Event;

namespace lapinor::platform {

// Game controllers play as a second keyboard: every pad plugged in, before the game started or
// while it runs, sends the key events of the keys its buttons stand for. The game never waits
// for a pad and says nothing when there is none.
class Gamepads {
  public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game-controller subsystem, once; when it will not start, the keyboard plays
    // alone. It looks through every input device of the machine, so the window asks only once
    // its first frame is up; the pads plugged in before are announced then.
    void Start();
    // Opens and closes pads as they come and go, and adds the key events a pad's button or stick
    // stands for to `out`; every other event is left to the caller.
    void Translate(const SDL_Event& raw, std::deque<Event>& out);
    // Lets go of every pad and the subsystem; before SDL_Quit, which frees the pads under us.
    void Close();

  private:
    struct Pad {
        std::int32_t instance = 0;
        std::uint32_t buttons = 0;  // the buttons held, PadBit each
        std::int32_t stickX = 0;
        std::int32_t stickY = 0;
        StickDirection stick = StickDirection::none;
    };

    // The buttons held, the stick's direction counted as its d-pad button.
    static std::uint32_t Held(const Pad& pad);
    void Plug(std::int32_t deviceIndex);
    void Unplug(std::int32_t instance);
    Pad* Find(std::int32_t instance);

    std::vector<Pad> pads_;
    bool asked_ = false;
    bool started_ = false;
};

}  // namespace lapinor::platform
