/*
 * Turns SDL's game-controller events into the key events the rest of the game reads, keeping one
 * record of held buttons and stick direction for each open pad. Translate takes the events one at
 * a time: a device event opens or closes a pad, while a button or stick event changes that pad's
 * record and sends the difference between what was held before and after. Start has to succeed
 * before SDL reports pads, and Close ends both the pads and the subsystem.
 */
#include "platform/desktop/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/PadKeys.h"

namespace lapinor::platform {
namespace {

// SDL's buttons as the game numbers them; the others it does not take.
std::uint32_t PadBitOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadBit(padA);
        case SDL_CONTROLLER_BUTTON_B:
            return PadBit(padB);
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadBit(padBack);
        case SDL_CONTROLLER_BUTTON_START:
            return PadBit(padStart);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadBit(padLeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadBit(padRightShoulder);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadBit(padUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadBit(padDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadBit(padLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadBit(padRight);
        default:
            // No bit at all, so setting or clearing it in Translate leaves the pad as it was and
            // no key is sent.
            return 0;
    }
}

void SendChanges(std::uint32_t before, std::uint32_t after, std::deque<Event>& out) {
    std::vector<Event> changes;
    SendPadChanges(before, after, changes);
    out.insert(out.end(), changes.begin(), changes.end());
}

}  // namespace

void Gamepads::Start() {
    if (asked_) return;
    // Set before the attempt, so a failed start is not tried again, nor is one made after Close.
    asked_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    Close();
}

void Gamepads::Close() {
    // Pads go before the subsystem that owns them. With the list emptied and `started_` cleared,
    // the destructor can call this again after an explicit Close and find nothing to do.
    for (const Pad& pad : pads_) {
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(pad.instance));
    }
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void Gamepads::Translate(const SDL_Event& raw, std::deque<Event>& out) {
    switch (raw.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, good only for opening; in the other events it is the
            // instance id that Find looks for.
            Plug(raw.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Unplug(raw.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(raw.cbutton.which);
            if (pad == nullptr) break;
            // Taken before the button changes. With the d-pad and the stick both held right,
            // letting go of one leaves the same bit held, so no key-up is sent.
            const std::uint32_t before = Held(*pad);
            if (raw.type == SDL_CONTROLLERBUTTONDOWN) {
                pad->buttons |= PadBitOf(raw.cbutton.button);
            } else {
                pad->buttons &= ~PadBitOf(raw.cbutton.button);
            }
            SendChanges(before, Held(*pad), out);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(raw.caxis.which);
            if (pad == nullptr) break;
            if (raw.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                pad->stickX = raw.caxis.value;
            } else if (raw.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                pad->stickY = raw.caxis.value;
            } else {
                break;
            }
            const std::uint32_t before = Held(*pad);
            // An event carries one axis, so the other keeps its last value; the previous direction
            // goes in as well. Held reads `stick` and not the raw axes, so `before` still shows
            // the old direction.
            pad->stick = StickAfter(pad->stick, pad->stickX, pad->stickY);
            SendChanges(before, Held(*pad), out);
            break;
        }
        default:
            break;
    }
}

std::uint32_t Gamepads::Held(const Pad& pad) {
    return PadHeld(pad.buttons, pad.stick);
}

void Gamepads::Plug(std::int32_t deviceIndex) {
    // A pad SDL announces again stays opened once; closing it once must let it go.
    if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;  // already gone again
    Pad pad;
    pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    pads_.push_back(pad);
}

// Before it reports a pad gone, SDL lets go of the pad's buttons and centres its stick, and those
// come through as key-ups: nothing stays held, and the snake does not hurry on for good.
void Gamepads::Unplug(std::int32_t instance) {
    Pad* pad = Find(instance);
    if (pad == nullptr) return;
    SDL_GameControllerClose(SDL_GameControllerFromInstanceID(instance));
    // The pointer's distance from the start of the vector gives the position to erase; pointers
    // from Find do not outlast this.
    pads_.erase(pads_.begin() + (pad - pads_.data()));
}

Gamepads::Pad* Gamepads::Find(std::int32_t instance) {
    auto found = std::find_if(pads_.begin(), pads_.end(),
                              [instance](const Pad& pad) { return pad.instance == instance; });
    return found == pads_.end() ? nullptr : &*found;
}

}  // namespace lapinor::platform
