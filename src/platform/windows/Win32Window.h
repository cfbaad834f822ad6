#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/Window.h"
#include "platform/windows/XInputPads.h"

namespace lapinor::platform {

// The real game window on Windows, over Win32 and GDI. The only place that turns window messages
// into the game's events: the virtual key codes the game already speaks, Windows-1251 characters
// and application-level activation. Its XInputPads turn a game controller's buttons and stick
// into the same key codes. Sizes are the screen's own pixels: the executable declares itself
// aware of each monitor's scale, and the game scales its frame itself.
class Win32Window : public Window {
  public:
    // Registers the window class and creates the (hidden) window; null with a reason when
    // Windows will not make one.
    static std::unique_ptr<Win32Window> Open(std::string& error);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void Show() override;
    void SetClientSize(std::int32_t width, std::int32_t height) override;
    Size ClientSize() const override;
    void SetCaption(std::string_view cp1251) override;
    void SetIcon(const Image& icon) override;
    void Present(const Image& image, Rows changed) override;
    std::int32_t RefreshRate() const override { return refreshRate_; }
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override { return fullscreen_; }
    Size WindowedSize() const override;
    Size ScreenRoom() const override;

    std::int64_t Now() override;
    bool NextEvent(Event& event) override;
    void Wait(std::int64_t until) override;
    void AfterIdle(std::int64_t nextTimer) override;
    void Sleep(std::int32_t ms) override;
    void OpenDocument(const std::string& absolutePath) override;

    // `lastWords` runs when Windows ends the session under the game (the player logs off or shuts
    // down): Windows ends the program once the window has answered, so the game saves then.
    void OnDisplayLost(std::function<void()> lastWords);

    HWND NativeHandle() const { return window_; }

  private:
    Win32Window() = default;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Push(EventKind kind);
    void OnKey(EventKind kind, WPARAM key, LPARAM flags);
    void OnCharacter(WPARAM utf16);
    void OnMouse(EventKind kind, MouseButton button, WPARAM keys, LPARAM at);
    void OnSize(WPARAM how);
    void Paint();
    static void DrawRows(HDC dc, const Image& image, Rows rows);
    void ReadPads(std::int64_t now);
    void NoteMonitor();
    // The window's outer size for a client area of this size, at the window's scale.
    Size OuterSize(Size client) const;

    HWND window_ = nullptr;
    HDC dc_ = nullptr;  // the class's own, kept for the window's life
    HICON icon_ = nullptr;
    std::int64_t ticksPerSecond_ = 1;
    bool finerTimer_ = false;

    HMONITOR monitor_ = nullptr;
    std::int32_t refreshRate_ = 0;
    bool minimised_ = false;
    bool fullscreen_ = false;
    WINDOWPLACEMENT windowedPlace_{};
    Size windowed_;
    // The game's picture presented last (it outlives the window's use of it), and its size then.
    const Image* shown_ = nullptr;
    Size shownSize_;

    std::deque<Event> pending_;
    std::function<void()> lastWords_;
    XInputPads pads_;
};

}  // namespace lapinor::platform
