#pragma once

#include <cstdint>

#include "platform/Keys.h"

namespace lapinor::platform {

enum class EventKind : std::uint8_t {
    keyDown,
    keyUp,
    keyPress,  // one typed Windows-1251 character
    mouseMove,
    mouseDown,
    minimize,
    restore,
    activate,
    deactivate,
    quit,  // the window was closed or the process was asked to end
};

struct Event {
    EventKind kind = EventKind::quit;
    std::uint16_t key = 0;
    unsigned char ch = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    MouseButton button = MouseButton::left;
    ShiftState shift;
};

// The character a key typed besides being pressed: Backspace, Tab, Enter and Esc type their
// control characters, which neither SDL nor a browser reports as text; 0 for any other key, and
// with Alt or Ctrl held, where a key is a command.
inline unsigned char ControlCharacterOf(const Event& keyDown) {
    if (keyDown.kind != EventKind::keyDown || keyDown.shift.alt || keyDown.shift.ctrl) return 0;
    const bool control = keyDown.key == vkBack || keyDown.key == vkTab || keyDown.key == vkReturn ||
                         keyDown.key == vkEscape;
    return control ? static_cast<unsigned char>(keyDown.key) : 0;
}

// What the game window does with the messages of its loop.
class WindowHandler {
  public:
    virtual ~WindowHandler() = default;
    virtual void OnKeyDown(std::uint16_t key, ShiftState shift) = 0;
    virtual void OnKeyUp(std::uint16_t key, ShiftState shift) = 0;
    virtual void OnKeyPress(unsigned char ch) = 0;
    virtual void OnMouseMove(ShiftState shift, std::int32_t x, std::int32_t y) = 0;
    virtual void OnMouseDown(MouseButton button, ShiftState shift, std::int32_t x,
                             std::int32_t y) = 0;
    virtual void OnMinimize() = 0;
    virtual void OnRestore() = 0;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    // The queue is empty; leaving `done` false asks to be called again at once.
    virtual void OnIdle(bool& done) = 0;
};

}  // namespace lapinor::platform
