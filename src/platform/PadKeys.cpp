#include "platform/PadKeys.h"

#include "platform/Keys.h"

namespace lapinor::platform {
namespace {

// The key each button stands for. A and B type the control characters Enter and Esc type, so
// every screen takes them exactly as it takes those keys; the shoulders step the keyboard's
// highlight as Shift+Tab and Tab do.
struct PadKey {
    PadButton button;
    std::uint16_t key;
    bool shift;
    unsigned char typed;  // the control character the key types, or 0
};

constexpr PadKey kPadKeys[] = {
    {padA, vkReturn, false, '\r'},
    {padB, vkEscape, false, 27},
    {padStart, vkP, false, 0},
    {padBack, vkF1, false, 0},
    {padLeftShoulder, vkTab, true, '\t'},
    {padRightShoulder, vkTab, false, '\t'},
    {padLeft, vkLeft, false, 0},
    {padUp, vkUp, false, 0},
    {padRight, vkRight, false, 0},
    {padDown, vkDown, false, 0},
};

Event KeyEvent(EventKind kind, const PadKey& pad) {
    Event event;
    event.kind = kind;
    event.key = pad.key;
    event.shift.shift = pad.shift;
    return event;
}

}  // namespace

std::uint32_t PadHeld(std::uint32_t buttons, StickDirection stick) {
    switch (stick) {
        case StickDirection::left:
            return buttons | PadBit(padLeft);
        case StickDirection::up:
            return buttons | PadBit(padUp);
        case StickDirection::right:
            return buttons | PadBit(padRight);
        case StickDirection::down:
            return buttons | PadBit(padDown);
        case StickDirection::none:
            break;
    }
    return buttons;
}

// Keys let go come before keys pressed: a stick turned from one arrow to the next ends the hurry
// of the first and starts that of the second, as the game sees it from the keyboard.
void SendPadChanges(std::uint32_t before, std::uint32_t after, std::vector<Event>& out) {
    for (const PadKey& pad : kPadKeys) {
        if ((before & ~after & PadBit(pad.button)) != 0) {
            out.push_back(KeyEvent(EventKind::keyUp, pad));
        }
    }
    for (const PadKey& pad : kPadKeys) {
        if ((after & ~before & PadBit(pad.button)) == 0) continue;
        out.push_back(KeyEvent(EventKind::keyDown, pad));
        if (pad.typed != 0) {
            Event typed;
            typed.kind = EventKind::keyPress;
            typed.ch = pad.typed;
            out.push_back(typed);
        }
    }
}

}  // namespace lapinor::platform
