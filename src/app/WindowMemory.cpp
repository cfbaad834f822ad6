#include "app/WindowMemory.h"

#include "app/Application.h"
#include "data/WindowFile.h"

namespace lapinor {
namespace {

bool Fits(Size size, Size room) {
    return size.width <= room.width && size.height <= room.height;
}

// What the last run left, when the screen has room for it: a screen smaller than the one it was
// left on would show a window it cannot hold. One that filled the screen fills this one too, and
// goes back to the frame's size when its own does not fit.
WindowPlacement RememberedPlacement(const Application& app) {
    const WindowPlacement asMade{{FrameWidth, FrameHeight}, false};
    const std::optional<WindowPlacement> kept = LoadWindowPlacement(app.folders);
    if (!kept) return asMade;
    const bool fits = Fits(kept->size, app.window.ScreenRoom());
    if (!kept->fullscreen) return fits ? *kept : asMade;
    return {fits ? kept->size : asMade.size, true};
}

}  // namespace

bool SizeWindowAsAsked(Application& app) {
    const WindowRequest& asked = app.windowRequest;
    const WindowPlacement placement =
        asked.remembered ? RememberedPlacement(app) : WindowPlacement{asked.size, asked.fullscreen};
    if (placement.size != Size{FrameWidth, FrameHeight}) {
        app.window.SetClientSize(placement.size.width, placement.size.height);
    }
    return placement.fullscreen;
}

void RememberWindow(Application& app) {
    if (!app.windowRequest.remembered) return;
    SaveWindowPlacement(app.folders, {app.window.WindowedSize(), app.window.Fullscreen()});
}

}  // namespace lapinor
