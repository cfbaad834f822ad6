#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace lapinor::platform {

// A window without a screen for tests: events are posted by the test, the clock moves only
// through waiting and through idle passes (each one costs `frameMs` of virtual time), and the
// last presented frame is kept for reading. It has no display refresh to keep pace with unless a
// test gives it one; its "desktop" for the whole screen is 1280 x 1024 unless a test says other.
class HeadlessWindow : public Window, public StripWindow {
  public:
    explicit HeadlessWindow(std::int32_t frameMs = 5) : frameMs_(frameMs < 1 ? 1 : frameMs) {}

    void Show() override { shown_ = true; }
    void SetClientSize(std::int32_t width, std::int32_t height) override;
    Size ClientSize() const override { return client_; }
    void SetCaption(std::string_view cp1251) override { caption_ = cp1251; }
    void SetIcon(const Image& icon) override { icon_.Assign(icon); }
    void Present(const Image& image, Rows changed) override;
    // Takes the frame in strips, as the page does, once a test asks it to; what it shows is then
    // as large as the client area, and made anew (black) when that changes size.
    StripWindow* Strips() override { return takesStrips_ ? this : nullptr; }
    bool StartStrips() override;
    void PresentStrip(const Image& strip, std::int32_t top, std::int32_t rows) override;
    std::int32_t RefreshRate() const override { return refreshRate_; }
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override { return fullscreen_; }
    Size WindowedSize() const override { return fullscreen_ ? windowed_ : client_; }
    Size ScreenRoom() const override { return desktop_; }

    std::int64_t Now() override { return clock_; }
    bool NextEvent(Event& event) override;
    void Wait(std::int64_t until) override;
    void AfterIdle(std::int64_t nextTimer) override;
    // Time passes on the virtual clock only.
    void Sleep(std::int32_t ms) override { clock_ += ms > 0 ? ms : 0; }
    // Nothing is shown; the test reads back what would have been.
    void OpenDocument(const std::string& absolutePath) override { opened_.push_back(absolutePath); }

    // What a test does to the window.
    void Post(const Event& event) { queue_.push_back(event); }
    void PostKeyDown(std::uint16_t key, ShiftState shift = {});
    void PostKeyUp(std::uint16_t key, ShiftState shift = {});
    void PostChar(unsigned char ch);
    void PostMouseMove(std::int32_t x, std::int32_t y, ShiftState shift = {});
    void PostMouseDown(std::int32_t x, std::int32_t y, MouseButton button = MouseButton::left);
    void PostWindowEvent(EventKind kind);
    // The user drags the window's border: the window wakes the game, which sees the new size at
    // its next frame.
    void Resize(std::int32_t width, std::int32_t height) {
        client_ = {width, height};
        woken_ = true;
    }
    void SetFrameMs(std::int32_t frameMs) { frameMs_ = frameMs < 1 ? 1 : frameMs; }
    void SetRefreshRate(std::int32_t perSecond) { refreshRate_ = perSecond; }
    void TakeStrips() { takesStrips_ = true; }
    // Stands for a frame that takes longer than usual.
    void Stall(std::int64_t ms) { clock_ += ms; }

    // What a test reads back.
    const Image& Presented() const { return presented_; }
    std::int64_t PresentCount() const { return presentCount_; }
    const std::string& Caption() const { return caption_; }
    const Image& Icon() const { return icon_; }
    bool Shown() const { return shown_; }
    const std::vector<std::string>& OpenedDocuments() const { return opened_; }

  private:
    std::int32_t frameMs_;
    std::int32_t refreshRate_ = 0;
    std::int64_t clock_ = 0;
    std::deque<Event> queue_;
    bool woken_ = false;
    Size client_;
    Size desktop_{1280, 1024};
    Size windowed_;  // the size to go back to from the whole screen
    bool fullscreen_ = false;
    std::string caption_;
    Image icon_;
    Image presented_;
    std::int64_t presentCount_ = 0;
    bool takesStrips_ = false;
    bool shown_ = false;
    std::vector<std::string> opened_;
};

}  // namespace lapinor::platform
