/*
 * Key events act directly on the application: Alt+F flips the showFps setting, and releasing an
 * arrow resets the hurry fields of the game state.
 */
#include "ui/Keyboard.h"

#include "app/Application.h"

namespace lapinor {

void FormKeyDown(Application& app, std::uint16_t key, platform::ShiftState shift) {
    using namespace platform;
    switch (key) {
        case vkF:
            if (shift.alt) app.settings.showFps = !app.settings.showFps;
            break;
        default:
            break;
    }
}

// Releasing any arrow ends the hurry, on every screen.
void FormKeyUp(Application& app, std::uint16_t key, platform::ShiftState) {
    // The range test relies on the arrow key codes being consecutive, from vkLeft to vkDown.
    if (key < platform::vkLeft || key > platform::vkDown) return;
    app.state.hurryHold = false;
    app.state.hurry = false;
    app.state.hurryTimer = 0;
}

void FormKeyPress(Application&, unsigned char) {}

}  // namespace lapinor
