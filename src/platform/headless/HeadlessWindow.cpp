/*
 * Stands in for a desktop window with plain memory: a picture, an event queue and a clock that
 * moves by arithmetic. Present copies whole frames or changed rows into the picture, while
 * StartStrips sizes it for the bands PresentStrip lays in. The Post methods build events, and
 * NextEvent hands out the queue's front. Wait and AfterIdle push the clock forward without
 * sleeping.
 */
#include "platform/headless/HeadlessWindow.h"

#include <algorithm>

namespace lapinor::platform {

void HeadlessWindow::SetClientSize(std::int32_t width, std::int32_t height) {
    client_ = {width, height};
}

void HeadlessWindow::SetFullscreen(bool fullscreen) {
    // A repeated request must stop here: entering twice would save the desktop's size over the
    // windowed one.
    if (fullscreen == fullscreen_) return;
    fullscreen_ = fullscreen;
    if (fullscreen) windowed_ = client_;
    client_ = fullscreen ? desktop_ : windowed_;
}

// As a real window's surface: only the rows said to have changed are taken, unless the size is new.
void HeadlessWindow::Present(const Image& image, Rows changed) {
    ++presentCount_;
    if (presented_.Width() != image.Width() || presented_.Height() != image.Height()) {
        presented_.Assign(image);
        return;
    }
    const auto width = static_cast<std::size_t>(image.Width());
    // Clamped to the picture, so rows -3 to 5 copy 0 to 4, and an empty range copies nothing.
    for (std::int32_t y = std::max(changed.top, 0); y < std::min(changed.bottom, image.Height());
         ++y) {
        std::copy_n(image.Pixels() + y * width, width, presented_.Pixels() + y * width);
    }
}

// True when the picture had to take the client area's size, false when it already fitted.
bool HeadlessWindow::StartStrips() {
    if (presented_.Width() == client_.width && presented_.Height() == client_.height) return false;
    presented_.SetSize(client_.width, client_.height);
    return true;
}

void HeadlessWindow::PresentStrip(const Image& strip, std::int32_t top, std::int32_t rows) {
    const auto width = static_cast<std::size_t>(std::min(strip.Width(), presented_.Width()));
    // Strip row 0 belongs at `top`: with top -2 and 5 rows, strip rows 2 to 4 land on picture rows
    // 0 to 2.
    for (std::int32_t y = std::max(top, 0); y < std::min(top + rows, presented_.Height()); ++y) {
        std::copy_n(strip.Pixels() + static_cast<std::size_t>(y - top) * strip.Width(), width,
                    presented_.Pixels() + static_cast<std::size_t>(y) * presented_.Width());
    }
}

bool HeadlessWindow::NextEvent(Event& event) {
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

void HeadlessWindow::Wait(std::int64_t until) {
    // A wake-up is used up by one wait, which leaves the clock alone.
    if (woken_) {
        woken_ = false;
        return;
    }
    // Queued events hold time still, and a deadline already past cannot turn it back.
    if (queue_.empty()) clock_ = std::max(clock_, until);
}

void HeadlessWindow::AfterIdle(std::int64_t) {
    clock_ += frameMs_;
}

void HeadlessWindow::PostKeyDown(std::uint16_t key, ShiftState shift) {
    Event event;
    event.kind = EventKind::keyDown;
    event.key = key;
    event.shift = shift;
    Post(event);
}

void HeadlessWindow::PostKeyUp(std::uint16_t key, ShiftState shift) {
    Event event;
    event.kind = EventKind::keyUp;
    event.key = key;
    event.shift = shift;
    Post(event);
}

void HeadlessWindow::PostChar(unsigned char ch) {
    Event event;
    event.kind = EventKind::keyPress;
    event.ch = ch;
    Post(event);
}

void HeadlessWindow::PostMouseMove(std::int32_t x, std::int32_t y, ShiftState shift) {
    Event event;
    event.kind = EventKind::mouseMove;
    event.x = x;
    event.y = y;
    event.shift = shift;
    Post(event);
}

void HeadlessWindow::PostMouseDown(std::int32_t x, std::int32_t y, MouseButton button) {
    Event event;
    event.kind = EventKind::mouseDown;
    event.x = x;
    event.y = y;
    event.button = button;
    // The pressed button also counts as held, as in SdlWindow's mouse events.
    event.shift.left = button == MouseButton::left;
    event.shift.right = button == MouseButton::right;
    event.shift.middle = button == MouseButton::middle;
    Post(event);
}

void HeadlessWindow::PostWindowEvent(EventKind kind) {
    Event event;
    event.kind = kind;
    Post(event);
}

}  // namespace lapinor::platform
