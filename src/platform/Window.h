#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Events.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

namespace lapinor::platform {

// A window that takes the stretched frame a strip of rows at a time, so that the game keeps no
// picture of the window's size for it: the page, whose memory never shrinks once taken.
class StripWindow {
  public:
    virtual ~StripWindow() = default;
    // Before a frame's strips: true when the window shows nothing of the frames before (a canvas
    // made anew), and every row must come again; its client area is all black then.
    virtual bool StartStrips() = 0;
    // Draws the first `rows` rows of `strip`, as wide as the client area, onto it from row `top`.
    virtual void PresentStrip(const Image& strip, std::int32_t top, std::int32_t rows) = 0;
};

// The one game window and the source of its messages. The SDL back end is the real desktop; the
// headless one has no window, no audio device and a clock that only moves when a test says so.
class Window {
  public:
    virtual ~Window() = default;

    virtual void Show() = 0;
    virtual void SetClientSize(std::int32_t width, std::int32_t height) = 0;
    virtual Size ClientSize() const = 0;
    virtual void SetCaption(std::string_view cp1251) = 0;
    virtual void SetIcon(const Image& icon) = 0;
    // Draws the image onto the client area with its top-left corner at (0, 0). Only `changed`
    // rows differ from the image presented last. The window may draw from `image` again until
    // the next call, when it is uncovered or resized to the image's size.
    virtual void Present(const Image& image, Rows changed) = 0;
    // The window's way of taking the frame in strips instead, while it is stretched; none for a
    // window that takes it whole.
    virtual StripWindow* Strips() { return nullptr; }
    // Frames a second the display shows; 0 where nothing is shown and frames may follow back to
    // back.
    virtual std::int32_t RefreshRate() const = 0;
    // The desktop's whole screen for the game, or back to the window it was.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool Fullscreen() const = 0;
    // The client area's size as a window: while the window fills the screen, the size it goes
    // back to.
    virtual Size WindowedSize() const = 0;
    // How large a client area the screen the window is on has room for.
    virtual Size ScreenRoom() const = 0;

    // Milliseconds of a steady clock.
    virtual std::int64_t Now() = 0;
    virtual bool NextEvent(Event& event) = 0;
    // Nothing needs doing before `until` unless a message arrives.
    virtual void Wait(std::int64_t until) = 0;
    // An idle pass has just run; `nextTimer` is when a timer is due.
    virtual void AfterIdle(std::int64_t nextTimer) = 0;
    // Holds the whole game still for `ms` milliseconds: no messages, no frames.
    virtual void Sleep(std::int32_t ms) = 0;

    // Shows a document (given by its absolute path) in the desktop's viewer beside the game,
    // without waiting for it.
    virtual void OpenDocument(const std::string& absolutePath) = 0;
};

}  // namespace lapinor::platform
