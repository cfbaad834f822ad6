#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Window.h"
#include "platform/web/WebGamepads.h"

namespace lapinor::platform {

// The page is the game's window: a canvas filling the browser's viewport, drawn at the screen's
// own pixels. The page's script gathers keys, pointer, focus, visibility and pads into a queue of
// the game's events (see web/lapinor.js); this turns them into the game's and hands frames back.
// Waiting gives the browser its turn, so the game's loop runs as on the desktop.
class WebWindow final : public Window, public StripWindow {
  public:
    WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void Show() override {}
    // The page's size is the viewport's; the browser, not the game, decides it.
    void SetClientSize(std::int32_t, std::int32_t) override {}
    Size ClientSize() const override;
    void SetCaption(std::string_view cp1251) override;
    void SetIcon(const Image& icon) override;
    void Present(const Image& image, Rows changed) override;
    // Stretched, the frame comes in strips: a picture of the page's size would stay in the
    // game's memory for as long as the tab is open.
    StripWindow* Strips() override { return this; }
    bool StartStrips() override;
    void PresentStrip(const Image& strip, std::int32_t top, std::int32_t rows) override;
    // Frames follow the page's animation frames, which the browser paces to the display.
    std::int32_t RefreshRate() const override { return 0; }
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override;
    // The page is as large as the browser makes it, and no larger.
    Size WindowedSize() const override { return ClientSize(); }
    Size ScreenRoom() const override { return ClientSize(); }

    std::int64_t Now() override;
    bool NextEvent(Event& event) override;
    void Wait(std::int64_t until) override;
    void AfterIdle(std::int64_t nextTimer) override;
    void Sleep(std::int32_t ms) override;
    // Shows the document in a new tab of the browser.
    void OpenDocument(const std::string& absolutePath) override;

    // Runs after every animation frame the game is awake for.
    // `run` answers whether the game may look different after it.
    void AfterEachFrame(std::function<bool()> run) { afterFrame_ = std::move(run); }

  private:
    std::function<bool()> afterFrame_;
    WebGamepads gamepads_;
    bool hidden_ = false;
    std::vector<Event> pending_;
};

}  // namespace lapinor::platform
