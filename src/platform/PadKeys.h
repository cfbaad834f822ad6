#pragma once

#include <cstdint>
#include <vector>

#include "platform/Events.h"
#include "platform/Stick.h"

namespace lapinor::platform {

// A game controller plays as a second keyboard, on the desktop and in the browser alike. Its
// buttons are numbered as the browser's standard layout numbers them; the desktop turns SDL's
// numbers into these.
enum PadButton : std::uint8_t {
    padA = 0,
    padB = 1,
    padLeftShoulder = 4,
    padRightShoulder = 5,
    padBack = 8,
    padStart = 9,
    padUp = 12,
    padDown = 13,
    padLeft = 14,
    padRight = 15,
};

constexpr std::uint32_t PadBit(PadButton button) {
    return 1u << button;
}

// The buttons held (PadBit each), with the stick's direction counted as the d-pad's arrow: an
// arrow held by both is one key, down when the first takes it and up only once neither holds it.
std::uint32_t PadHeld(std::uint32_t buttons, StickDirection stick);

// Appends the key events of what changed from the buttons held `before` to those held `after`.
void SendPadChanges(std::uint32_t before, std::uint32_t after, std::vector<Event>& out);

}  // namespace lapinor::platform
