/*
 * Turns the polled state of the XInput slots into key events. Poll reads each slot that is due,
 * maps its buttons and left stick to one set of held keys, and sends the difference from the set
 * kept in that slot. NextPoll gives the earliest time at which another Poll has work.
 */
#include "platform/windows/XInputPads.h"

#include <algorithm>

#include "platform/PadKeys.h"

namespace lapinor::platform {
namespace {

struct ButtonOfPad {
    WORD xinput;
    PadButton button;
};

constexpr ButtonOfPad kButtons[] = {
    {XINPUT_GAMEPAD_A, padA},
    {XINPUT_GAMEPAD_B, padB},
    {XINPUT_GAMEPAD_START, padStart},
    {XINPUT_GAMEPAD_BACK, padBack},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, padLeftShoulder},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, padRightShoulder},
    {XINPUT_GAMEPAD_DPAD_UP, padUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, padDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, padLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, padRight},
};

}  // namespace

std::uint32_t PadButtonsOf(const XINPUT_GAMEPAD& gamepad) {
    std::uint32_t held = 0;
    for (const ButtonOfPad& b : kButtons) {
        if ((gamepad.wButtons & b.xinput) != 0) held |= PadBit(b.button);
    }
    return held;
}

StickDirection StickOf(StickDirection held, const XINPUT_GAMEPAD& gamepad) {
    // Widened before the sign is turned: a stick at -32768 gives 32768, which 16 bits cannot hold.
    return StickAfter(held, gamepad.sThumbLX, -std::int32_t{gamepad.sThumbLY});
}

XInputPads::XInputPads() : XInputPads(XInputGetState) {}

XInputPads::XInputPads(ReadState read) : read_(std::move(read)) {}

void XInputPads::Poll(std::int64_t now, std::vector<Event>& out) {
    for (DWORD i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (now < slot.due) continue;
        XINPUT_STATE state{};
        const bool connected = read_(i, &state) == ERROR_SUCCESS;
        // Counted from `now`, so a late call causes no burst of catch-up reads: at 5000 a pad is
        // next due at 5010, an empty slot at 7000.
        slot.due = now + (connected ? kPadEvery : kEmptySlotEvery);
        // Taken before the slot is overwritten below, as both paths compare against it.
        const std::uint32_t was = PadHeld(slot.buttons, slot.stick);
        if (!connected) {
            if (slot.connected) SendPadChanges(was, 0, out);
            slot = Slot{false, 0, 0, StickDirection::none, slot.due};
            continue;
        }
        // The packet number moves only when something on the pad did.
        if (slot.connected && state.dwPacketNumber == slot.packet) continue;
        slot.connected = true;
        slot.packet = state.dwPacketNumber;
        slot.buttons = PadButtonsOf(state.Gamepad);
        slot.stick = StickOf(slot.stick, state.Gamepad);
        SendPadChanges(was, PadHeld(slot.buttons, slot.stick), out);
    }
}

std::int64_t XInputPads::NextPoll() const {
    std::int64_t next = slots_[0].due;
    for (const Slot& slot : slots_) next = std::min(next, slot.due);
    return next;
}

}  // namespace lapinor::platform
