#pragma once

#include "platform/Geometry.h"
#include "render/Images.h"

namespace lapinor {

class Application;

// How this run's window opens. Remembered, it opens as the last run left it, when that fits the
// screen, and is kept at the end for the next run; otherwise it opens as given here, and what the
// last run left is neither used nor changed.
struct WindowRequest {
    bool remembered = false;
    Size size{FrameWidth, FrameHeight};
    bool fullscreen = false;
};

// Gives the window, created at the frame's size, the size asked for; true when it is then to fill
// the screen, which it does once shown.
bool SizeWindowAsAsked(Application& app);
// Keeps the window's size and whether it fills the screen for the next run, when remembered.
void RememberWindow(Application& app);

}  // namespace lapinor
