#include "platform/desktop/Gamepads.h"

#include <SDL.h>

#include <algorithm>

namespace lapinor::platform {
namespace {

// The key each button stands for. A and B type the control characters Enter and Esc type, so
// every screen takes them exactly as it takes those keys; the shoulders step the keyboard's
// highlight as Shift+Tab and Tab do.
struct PadKey {
    SDL_GameControllerButton button;
    std::uint16_t key;
    bool shift;
    unsigned char typed;  // the control character the key types, or 0
};

constexpr PadKey kPadKeys[] = {
    {SDL_CONTROLLER_BUTTON_A, vkReturn, false, '\r'},
    {SDL_CONTROLLER_BUTTON_B, vkEscape, false, 27},
    {SDL_CONTROLLER_BUTTON_START, vkP, false, 0},
    {SDL_CONTROLLER_BUTTON_BACK, vkF1, false, 0},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, vkTab, true, '\t'},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, vkTab, false, '\t'},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, vkLeft, false, 0},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, vkUp, false, 0},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, vkRight, false, 0},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, vkDown, false, 0},
};

constexpr std::uint32_t Bit(int button) {
    return 1u << button;
}

// The stick presses the d-pad's arrows. An arrow held by both is one key, down when the first
// takes it and up only once neither holds it.
std::uint32_t StickButtons(StickDirection direction) {
    switch (direction) {
        case StickDirection::left:
            return Bit(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        case StickDirection::up:
            return Bit(SDL_CONTROLLER_BUTTON_DPAD_UP);
        case StickDirection::right:
            return Bit(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        case StickDirection::down:
            return Bit(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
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
void SendChanges(std::uint32_t before, std::uint32_t after, std::deque<Event>& out) {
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

}  // namespace

Gamepads::Gamepads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

Gamepads::~Gamepads() {
    Close();
}

void Gamepads::Close() {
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
            Plug(raw.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Unplug(raw.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(raw.cbutton.which);
            if (pad == nullptr || raw.cbutton.button >= 32) break;
            const std::uint32_t before = Held(*pad);
            if (raw.type == SDL_CONTROLLERBUTTONDOWN) {
                pad->buttons |= Bit(raw.cbutton.button);
            } else {
                pad->buttons &= ~Bit(raw.cbutton.button);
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
            pad->stick = StickAfter(pad->stick, pad->stickX, pad->stickY);
            SendChanges(before, Held(*pad), out);
            break;
        }
        default:
            break;
    }
}

std::uint32_t Gamepads::Held(const Pad& pad) {
    return pad.buttons | StickButtons(pad.stick);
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
    pads_.erase(pads_.begin() + (pad - pads_.data()));
}

Gamepads::Pad* Gamepads::Find(std::int32_t instance) {
    auto found = std::find_if(pads_.begin(), pads_.end(),
                              [instance](const Pad& pad) { return pad.instance == instance; });
    return found == pads_.end() ? nullptr : &*found;
}

}  // namespace lapinor::platform
