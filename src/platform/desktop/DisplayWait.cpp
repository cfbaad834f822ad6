#include "platform/desktop/DisplayWait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

namespace lapinor::platform {

// SDL has loaded Xlib already; the game takes the three calls it needs from there rather than
// link it.
DisplayWait::DisplayWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    auto* flush = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XFlush"));
    auto* queued = reinterpret_cast<int (*)(void*, int)>(dlsym(xlib, "XEventsQueued"));
    auto* number = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XConnectionNumber"));
    dlclose(xlib);
    if (flush == nullptr || queued == nullptr || number == nullptr) return;
    display_ = info.info.x11.display;
    flush_ = flush;
    queued_ = queued;
    connection_ = number(display_);
}

bool DisplayWait::Sleep(int ms) {
    flush_(display_);
    if (queued_(display_, QueuedAlready) > 0) return true;
    pollfd connection{connection_, POLLIN, 0};
    // A signal cutting the wait short counts as something said: SDL turns it into an event.
    return poll(&connection, 1, ms) != 0;
}

}  // namespace lapinor::platform
