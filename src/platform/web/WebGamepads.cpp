#include "platform/web/WebGamepads.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Keys.h"

namespace lapinor::platform {
namespace {

// The buttons of the browser's standard layout that the game takes.
enum StandardButton : std::uint8_t {
    padA = 0,
    padB = 1,
    leftShoulder = 4,
    rightShoulder = 5,
    back = 8,
    start = 9,
    dpadUp = 12,
    dpadDown = 13,
    dpadLeft = 14,
    dpadRight = 15,
};

// The key each button stands for, as on the desktop. A and B type the control characters Enter
// and Esc type, so every screen takes them exactly as it takes those keys; the shoulders step the
// keyboard's highlight as Shift+Tab and Tab do.
struct PadKey {
    StandardButton button;
    std::uint16_t key;
    bool shift;
    unsigned char typed;  // the control character the key types, or 0
};

constexpr PadKey kPadKeys[] = {
    {padA, vkReturn, false, '\r'},
    {padB, vkEscape, false, 27},
    {start, vkP, false, 0},
    {back, vkF1, false, 0},
    {leftShoulder, vkTab, true, '\t'},
    {rightShoulder, vkTab, false, '\t'},
    {dpadLeft, vkLeft, false, 0},
    {dpadUp, vkUp, false, 0},
    {dpadRight, vkRight, false, 0},
    {dpadDown, vkDown, false, 0},
};

// What the page reads of one pad: its index, its buttons as bits, and the left stick in the
// range of a signed 16-bit axis.
enum Field { index, buttons, stickX, stickY, fieldCount };
constexpr int kMostPads = 8;

// clang-format off
// Only pads in the browser's standard layout: any other names its buttons as it likes.
EM_JS(int, lapinor_read_gamepads, (std::int32_t* fields, int most), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const axis = value => Math.max(-32768, Math.min(32767, Math.round((value || 0) * 32767)));
    let count = 0;
    for (const pad of pads) {
        if (!pad || !pad.connected || pad.mapping !== 'standard' || count === most) continue;
        let held = 0;
        pad.buttons.forEach((button, i) => {
            if (i < 32 && button.pressed) held |= 1 << i;
        });
        // Four fields a pad, in the order of Field above.
        HEAP32.set([pad.index, held, axis(pad.axes[0]), axis(pad.axes[1])], (fields >> 2) + 4 * count);
        ++count;
    }
    return count;
});
// clang-format on

constexpr std::uint32_t Bit(StandardButton button) {
    return 1u << button;
}

// The stick presses the d-pad's arrows. An arrow held by both is one key, down when the first
// takes it and up only once neither holds it.
std::uint32_t StickButtons(StickDirection direction) {
    switch (direction) {
        case StickDirection::left:
            return Bit(dpadLeft);
        case StickDirection::up:
            return Bit(dpadUp);
        case StickDirection::right:
            return Bit(dpadRight);
        case StickDirection::down:
            return Bit(dpadDown);
        case StickDirection::none:
            break;
    }
    return 0;
}

Event KeyEvent(EventKind kind, const PadKey& pad) {
    Event event;
    event.kind = kind;
    event.key = pad.key;
    event.shift.shift = pad.shift;
    return event;
}

// Keys let go come before keys pressed: a stick turned from one arrow to the next ends the hurry
// of the first and starts that of the second, as the game sees it from the keyboard.
void SendChanges(std::uint32_t before, std::uint32_t after, std::vector<Event>& out) {
    for (const PadKey& pad : kPadKeys) {
        if ((before & ~after & Bit(pad.button)) != 0) {
            out.push_back(KeyEvent(EventKind::keyUp, pad));
        }
    }
    for (const PadKey& pad : kPadKeys) {
        if ((after & ~before & Bit(pad.button)) == 0) continue;
        out.push_back(KeyEvent(EventKind::keyDown, pad));
        if (pad.typed != 0) {
            Event typed;
            typed.kind = EventKind::keyPress;
            typed.ch = pad.typed;
            out.push_back(typed);
        }
    }
}

std::uint32_t Held(std::uint32_t buttons, StickDirection stick) {
    return buttons | StickButtons(stick);
}

}  // namespace

void WebGamepads::Read(std::vector<Event>& out) {
    std::int32_t fields[kMostPads * fieldCount] = {};
    const int count = lapinor_read_gamepads(fields, kMostPads);
    std::vector<Pad> now;
    for (int i = 0; i < count; ++i) {
        const std::int32_t* read = fields + i * fieldCount;
        auto before = std::find_if(pads_.begin(), pads_.end(),
                                   [&](const Pad& pad) { return pad.index == read[index]; });
        Pad pad;
        pad.index = read[index];
        if (before != pads_.end()) pad = *before;
        const std::uint32_t was = Held(pad.held, pad.stick);
        pad.held = static_cast<std::uint32_t>(read[buttons]);
        pad.stick = StickAfter(pad.stick, read[stickX], read[stickY]);
        SendChanges(was, Held(pad.held, pad.stick), out);
        now.push_back(pad);
    }
    for (const Pad& gone : pads_) {
        const bool kept = std::any_of(now.begin(), now.end(),
                                      [&](const Pad& pad) { return pad.index == gone.index; });
        if (!kept) SendChanges(Held(gone.held, gone.stick), 0, out);
    }
    pads_ = std::move(now);
}

}  // namespace lapinor::platform
