#pragma once

#include <optional>

#include "platform/GameFolders.h"
#include "platform/Geometry.h"

namespace lapinor {

// The window as a run left it: the size of its client area as a window (kept while it fills the
// screen too, to go back to) and whether it filled the screen.
struct WindowPlacement {
    Size size;
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The least and the largest window size a run can leave: half the frame each way, as the window
// can be made no smaller, and more than any screen has.
constexpr Size kLeastWindow{300, 200};
constexpr Size kLargestWindow{16384, 16384};

// Read from a file of its own beside the settings, which stay as they are. Nothing when there is
// no such file, or it is anything but one line of what SaveWindowPlacement writes.
std::optional<WindowPlacement> LoadWindowPlacement(const platform::GameFolders& folders);
// Writes it whole or not at all; a failure costs one line on stderr.
bool SaveWindowPlacement(const platform::GameFolders& folders, const WindowPlacement& placement);

}  // namespace lapinor
