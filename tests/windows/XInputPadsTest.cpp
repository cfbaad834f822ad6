/*
 * Checks how XInput gamepad state turns into the game's key events, first through the pure
 * conversions PadButtonsOf and StickOf, then through XInputPads as a whole. The later tests give
 * XInputPads a reader over four pretend slots and call Poll with times they choose, so no pad,
 * display or real clock is involved. Poll appends to the caller's vector what changed since the
 * slot's previous read, so the order of polls matters and a vector used twice keeps its earlier
 * events. The last two tests pin down when slots are read, through read counts and NextPoll.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Keys.h"
#include "platform/PadKeys.h"
#include "platform/windows/XInputPads.h"

namespace lapinor::platform {
namespace {

// Whatever is not passed, the triggers and the right stick included, stays zero, so a test moves
// just the buttons and the left stick.
XINPUT_GAMEPAD Pad(WORD buttons, SHORT x = 0, SHORT y = 0) {
    XINPUT_GAMEPAD pad{};
    pad.wButtons = buttons;
    pad.sThumbLX = x;
    pad.sThumbLY = y;
    return pad;
}

TEST(XInputPads, EachButtonTheGameTakesIsItsPadButton) {
    struct Case {
        WORD xinput;
        std::uint32_t held;
    };
    const Case cases[] = {
        {XINPUT_GAMEPAD_A, PadBit(padA)},
        {XINPUT_GAMEPAD_B, PadBit(padB)},
        {XINPUT_GAMEPAD_START, PadBit(padStart)},
        {XINPUT_GAMEPAD_BACK, PadBit(padBack)},
        {XINPUT_GAMEPAD_LEFT_SHOULDER, PadBit(padLeftShoulder)},
        {XINPUT_GAMEPAD_RIGHT_SHOULDER, PadBit(padRightShoulder)},
        {XINPUT_GAMEPAD_DPAD_UP, PadBit(padUp)},
        {XINPUT_GAMEPAD_DPAD_DOWN, PadBit(padDown)},
        {XINPUT_GAMEPAD_DPAD_LEFT, PadBit(padLeft)},
        {XINPUT_GAMEPAD_DPAD_RIGHT, PadBit(padRight)},
        {XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_LEFT_THUMB |
             XINPUT_GAMEPAD_RIGHT_THUMB,
         0},
        {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_LEFT, PadBit(padA) | PadBit(padLeft)},
    };
    // The whole mask is compared, so a stray extra bit fails as surely as a lacking one; the X, Y
    // and stick-click row must give exactly 0.
    for (const Case& c : cases) EXPECT_EQ(PadButtonsOf(Pad(c.xinput)), c.held) << c.xinput;
}

TEST(XInputPads, TheStickCountsUpAsUp) {
    // The first argument is the direction held before. The ends of the range are used because they
    // are uneven: -32768 has no positive counterpart in a SHORT.
    EXPECT_EQ(StickOf(StickDirection::none, Pad(0, 0, 32767)), StickDirection::up);
    EXPECT_EQ(StickOf(StickDirection::none, Pad(0, 0, -32768)), StickDirection::down);
    EXPECT_EQ(StickOf(StickDirection::none, Pad(0, -32768, 0)), StickDirection::left);
    EXPECT_EQ(StickOf(StickDirection::none, Pad(0, 32767, 0)), StickDirection::right);
    EXPECT_EQ(StickOf(StickDirection::none, Pad(0, 7000, -7000)), StickDirection::none);
}

// Four slots read through a stand-in for XInputGetState: what each holds, and how often each
// was read.
struct FakePads {
    bool plugged[XUSER_MAX_COUNT] = {};
    XINPUT_STATE state[XUSER_MAX_COUNT] = {};
    int reads[XUSER_MAX_COUNT] = {};

    // The lambda keeps a pointer to this object, so the FakePads must outlive the XInputPads and
    // stay where it is; the tests declare it first.
    XInputPads::ReadState Reader() {
        return [this](DWORD slot, XINPUT_STATE* out) -> DWORD {
            // Counted before the plugged check, so that reads of empty slots count too.
            ++reads[slot];
            if (!plugged[slot]) return ERROR_DEVICE_NOT_CONNECTED;
            *out = state[slot];
            return ERROR_SUCCESS;
        };
    }
    // Plugs the slot in as well. The packet number goes up even when the pad is the same, as
    // XInput uses it to mark a changed state.
    void Set(DWORD slot, XINPUT_GAMEPAD pad) {
        plugged[slot] = true;
        state[slot].Gamepad = pad;
        ++state[slot].dwPacketNumber;
    }
};

struct Key {
    EventKind kind;
    std::uint16_t key;
    unsigned char ch;
    bool shift;
    friend bool operator==(const Key&, const Key&) = default;
};

std::vector<Key> Keys(const std::vector<Event>& events) {
    std::vector<Key> keys;
    for (const Event& e : events) keys.push_back({e.kind, e.key, e.ch, e.shift.shift});
    return keys;
}

void PrintTo(const Key& k, std::ostream* os) {
    *os << "{" << static_cast<int>(k.kind) << "," << k.key << "," << int{k.ch} << "," << k.shift
        << "}";
}

TEST(XInputPads, WhatChangesOnAPadBecomesKeys) {
    constexpr auto down = EventKind::keyDown;
    constexpr auto up = EventKind::keyUp;
    constexpr auto typed = EventKind::keyPress;
    struct Step {
        XINPUT_GAMEPAD pad;
        std::vector<Key> keys;
    };
    // Each row starts from the pad the row before left, so rows cannot be reordered alone.
    // Releases come before presses: going from B and Start to the left shoulder gives Esc up, P
    // up, then Tab down with Shift and its character. Tab's release carries Shift too.
    const Step steps[] = {
        {Pad(XINPUT_GAMEPAD_A), {{down, vkReturn, 0, false}, {typed, 0, '\r', false}}},
        {Pad(XINPUT_GAMEPAD_A), {}},  // held: nothing new, even with a new packet
        {Pad(0), {{up, vkReturn, 0, false}}},
        {Pad(XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_START),
         {{down, vkEscape, 0, false}, {typed, 0, 27, false}, {down, vkP, 0, false}}},
        {Pad(XINPUT_GAMEPAD_LEFT_SHOULDER),
         {{up, vkEscape, 0, false},
          {up, vkP, 0, false},
          {down, vkTab, 0, true},
          {typed, 0, '\t', false}}},
        {Pad(XINPUT_GAMEPAD_BACK), {{up, vkTab, 0, true}, {down, vkF1, 0, false}}},
        {Pad(0, 0, 30000), {{up, vkF1, 0, false}, {down, vkUp, 0, false}}},
        // The d-pad and the stick on one arrow are one key, up only once neither holds it.
        {Pad(XINPUT_GAMEPAD_DPAD_UP, 0, 30000), {}},
        {Pad(XINPUT_GAMEPAD_DPAD_UP), {}},
        {Pad(0, 30000, 0), {{up, vkUp, 0, false}, {down, vkRight, 0, false}}},
        {Pad(0, 0, -30000), {{up, vkRight, 0, false}, {down, vkDown, 0, false}}},
        {Pad(0, -30000, 0), {{up, vkDown, 0, false}, {down, vkLeft, 0, false}}},
        {Pad(0), {{up, vkLeft, 0, false}}},
    };
    FakePads fake;
    XInputPads pads(fake.Reader());
    std::int64_t now = 0;
    int n = 0;
    for (const Step& step : steps) {
        fake.Set(1, step.pad);
        std::vector<Event> out;
        pads.Poll(now, out);
        EXPECT_EQ(Keys(out), step.keys) << "step " << n;
        // Moves on to the connected slot's next due time, so that every step is read.
        now += XInputPads::kPadEvery;
        ++n;
    }
}

TEST(XInputPads, APadUnpluggedLetsGoOfWhatItHeld) {
    FakePads fake;
    XInputPads pads(fake.Reader());
    fake.Set(2, Pad(XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_A));
    std::vector<Event> out;
    pads.Poll(0, out);
    out.clear();
    // The slot's state still has both buttons down; the reader's error code alone tells that the
    // pad is gone.
    fake.plugged[2] = false;
    pads.Poll(XInputPads::kPadEvery, out);
    const std::vector<Key> released = {{EventKind::keyUp, vkReturn, 0, false},
                                       {EventKind::keyUp, vkLeft, 0, false}};
    EXPECT_EQ(Keys(out), released);
}

// No pad plugged in: nothing is sent, and each empty slot is read once in a long while however
// often the loop asks.
TEST(XInputPads, EmptySlotsSendNothingAndAreReadRarely) {
    FakePads fake;
    XInputPads pads(fake.Reader());
    std::vector<Event> out;
    // With an interval of 1000, say, the loop runs from 0 to 1999 and reads each slot at 0 and at
    // 1000, which leaves 2000 as the next time due.
    for (std::int64_t now = 0; now < 2 * XInputPads::kEmptySlotEvery; ++now) pads.Poll(now, out);
    EXPECT_TRUE(out.empty());
    for (int reads : fake.reads) EXPECT_EQ(reads, 2);
    EXPECT_EQ(pads.NextPoll(), 2 * XInputPads::kEmptySlotEvery);
}

// A pad plugged into an empty slot is noticed at that slot's next read and then read often.
TEST(XInputPads, APadPluggedInIsReadOftenFromItsFirstRead) {
    FakePads fake;
    XInputPads pads(fake.Reader());
    std::vector<Event> out;
    pads.Poll(0, out);
    fake.Set(0, Pad(XINPUT_GAMEPAD_START));
    pads.Poll(XInputPads::kEmptySlotEvery - 1, out);
    EXPECT_TRUE(out.empty());
    pads.Poll(XInputPads::kEmptySlotEvery, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, vkP);
    // The earliest slot decides: slot 0 is now due after kPadEvery, ahead of the three still
    // empty.
    EXPECT_EQ(pads.NextPoll(), XInputPads::kEmptySlotEvery + XInputPads::kPadEvery);
}

}  // namespace
}  // namespace lapinor::platform
