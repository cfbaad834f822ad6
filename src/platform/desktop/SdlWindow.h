#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/Window.h"
#include "platform/desktop/DisplayWait.h"
#include "platform/desktop/Gamepads.h"

struct SDL_Window;
union SDL_Event;

namespace lapinor::platform {

// The real game window on the desktop, over SDL2. The only place that turns SDL's events into
// the game's: Windows key codes, Windows-1251 characters, and application-level activation. Its
// Gamepads turn a game controller's buttons and stick into the same key codes.
class SdlWindow : public Window {
  public:
    // Opens the video device and creates the (hidden) window; null with a reason when there is
    // no display to open it on.
    static std::unique_ptr<SdlWindow> Open(std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void Show() override;
    void SetClientSize(std::int32_t width, std::int32_t height) override;
    Size ClientSize() const override;
    void SetCaption(std::string_view cp1251) override;
    void SetIcon(const Image& icon) override;
    void Present(const Image& image, Rows changed) override;
    std::int32_t RefreshRate() const override { return refreshRate_; }
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override;
    Size WindowedSize() const override;
    Size ScreenRoom() const override;

    std::int64_t Now() override;
    bool NextEvent(Event& event) override;
    void Wait(std::int64_t until) override;
    void AfterIdle(std::int64_t nextTimer) override;
    void Sleep(std::int32_t ms) override;
    void OpenDocument(const std::string& absolutePath) override;

    // `lastWords` runs when the display goes away under the window (its server stopped, the
    // connection to it cut), on the game's thread; the game then ends at once with a message, as
    // nothing can be shown any more. Where the window system cannot tell, it never runs.
    void OnDisplayLost(std::function<void()> lastWords);

  private:
    explicit SdlWindow(SDL_Window* window);
    // The next of SDL's events, the display read first unless it was this millisecond.
    bool NextRawEvent(::SDL_Event& raw);
    void Translate(const ::SDL_Event& raw);
    void ShowAgain();

    SDL_Window* window_;
    std::int32_t refreshRate_ = 0;
    DisplayWait displayWait_;
    bool minimised_ = false;
    // The game's picture presented last (it outlives the window's use of it) and whether the
    // window's surface is new since.
    const Image* shown_ = nullptr;
    bool surfaceNew_ = true;
    // The client area's size before it last filled the screen.
    Size windowed_;
    std::deque<Event> pending_;
    // The millisecond the display was last read in, or known to have nothing to read, and the one
    // SDL last read it in.
    std::int64_t lastRead_ = -1;
    std::int64_t readAt_ = -1;
    // Shift, Ctrl and Alt as the last key event taken from SDL's queue left them. SDL's own state
    // is already that of the last event it read from the display, which after a hold-up can be
    // keys ahead of the letter being translated.
    std::uint16_t keyMods_ = 0;
    Gamepads gamepads_;
};

}  // namespace lapinor::platform
