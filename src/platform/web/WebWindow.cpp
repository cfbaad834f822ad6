#include "platform/web/WebWindow.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/Keys.h"

namespace lapinor::platform {
namespace {

// A read-me many times the game's own is not one to show.
constexpr std::size_t kLargestDocument = 1 << 20;

// clang-format off
EM_JS(double, lapinor_now, (), {
    return performance.now();
});

EM_JS(int, lapinor_canvas_width, (), {
    return Module.lapinorPage.canvas.width;
});

EM_JS(int, lapinor_canvas_height, (), {
    return Module.lapinorPage.canvas.height;
});

// The next event the page gathered, as its fields; 0 when there is none.
EM_JS(int, lapinor_take_event, (std::int32_t* fields), {
    const event = Module.lapinorPage.events.shift();
    if (!event) return 0;
    HEAP32.set(event, fields >> 2);
    return 1;
});

EM_ASYNC_JS(void, lapinor_wait, (double ms), {
    await Module.lapinorPage.wait(ms);
});

EM_ASYNC_JS(void, lapinor_next_frame, (), {
    await Module.lapinorPage.nextFrame();
});

// Puts rows `top` up to `bottom` of the picture onto the canvas; the rest of it stays as it is.
EM_JS(void, lapinor_present, (const unsigned char* rgba, int width, int height, int top, int bottom), {
    Module.lapinorPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, top, bottom);
});

// Puts the first `rows` rows of the picture onto the canvas from its row `top`.
EM_JS(void, lapinor_present_strip, (const unsigned char* rgba, int width, int rows, int top), {
    Module.lapinorPage.presentStrip(HEAPU8.subarray(rgba, rgba + width * rows * 4), width, rows, top);
});

// Whether the canvas was made anew (and cleared) since it was last asked.
EM_JS(int, lapinor_canvas_fresh, (), {
    return Module.lapinorPage.takeFreshCanvas() ? 1 : 0;
});

// 1 when the page woke the game (an event, a resize) before the next animation frame or `ms`.
EM_ASYNC_JS(int, lapinor_wait_frame, (double ms), {
    return (await Module.lapinorPage.waitFrame(ms)) ? 1 : 0;
});

EM_JS(void, lapinor_set_title, (const char* utf8), {
    document.title = UTF8ToString(utf8);
});

EM_JS(void, lapinor_set_icon, (const unsigned char* rgba, int width, int height), {
    Module.lapinorPage.setIcon(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, lapinor_set_fullscreen, (int fullscreen), {
    Module.lapinorPage.setFullscreen(fullscreen !== 0);
});

EM_JS(int, lapinor_fullscreen, (), {
    return document.fullscreenElement ? 1 : 0;
});

EM_JS(void, lapinor_open_text, (const char* utf8, int length), {
    Module.lapinorPage.openText(HEAPU8.slice(utf8, utf8 + length));
});
// clang-format on

// The page's events, field by field: kind, key, the character typed (Unicode), x, y, pointer
// button, and the shift state as bits.
enum Field { kind, key, character, x, y, button, shift, fieldCount };

ShiftState ShiftFrom(std::int32_t bits) {
    ShiftState state;
    state.shift = (bits & 1) != 0;
    state.alt = (bits & 2) != 0;
    state.ctrl = (bits & 4) != 0;
    state.left = (bits & 8) != 0;
    state.right = (bits & 16) != 0;
    state.middle = (bits & 32) != 0;
    return state;
}

void RgbaInto(const Image& image, std::vector<unsigned char>& rgba, bool seeThrough) {
    const std::size_t count = static_cast<std::size_t>(image.Width()) * image.Height();
    rgba.resize(count * 4);
    const std::uint32_t* pixel = image.Pixels();
    const std::uint32_t key = ToPixel(image.transparentColour);
    for (std::size_t i = 0; i < count; ++i) {
        rgba[4 * i] = static_cast<unsigned char>(pixel[i] >> 16);
        rgba[4 * i + 1] = static_cast<unsigned char>(pixel[i] >> 8);
        rgba[4 * i + 2] = static_cast<unsigned char>(pixel[i]);
        rgba[4 * i + 3] = seeThrough && (pixel[i] & 0xFFFFFF) == key ? 0 : 0xFF;
    }
}

// The canvas takes bytes red, green, blue, opaque: rows `top` up to `bottom` of the picture are
// turned into that order where they lie, handed over, and turned back, rather than copied into a
// second picture (8 MB for a window-sized one at full HD). The picture is the game's own and not
// const where it lives; it is as it was on return.
template <typename HandOver>
void InCanvasOrder(const Image& image, std::int32_t top, std::int32_t bottom, HandOver handOver) {
    const auto width = static_cast<std::size_t>(image.Width());
    auto* first =
        const_cast<std::uint32_t*>(image.Pixels()) + static_cast<std::size_t>(top) * width;
    const std::size_t count = static_cast<std::size_t>(bottom - top) * width;
    for (std::size_t i = 0; i < count; ++i) first[i] = 0xFF000000u | ToPixel(first[i]);
    handOver(reinterpret_cast<const unsigned char*>(image.Pixels()));
    for (std::size_t i = 0; i < count; ++i) first[i] = ToPixel(first[i] & 0xFFFFFFu);
}

}  // namespace

WebWindow::WebWindow() = default;

Size WebWindow::ClientSize() const {
    return {lapinor_canvas_width(), lapinor_canvas_height()};
}

void WebWindow::SetCaption(std::string_view cp1251) {
    lapinor_set_title(Cp1251ToUtf8(cp1251).c_str());
}

void WebWindow::SetIcon(const Image& icon) {
    if (icon.Empty()) return;
    std::vector<unsigned char> rgba;
    RgbaInto(icon, rgba, icon.transparent);
    lapinor_set_icon(rgba.data(), icon.Width(), icon.Height());
}

void WebWindow::Present(const Image& image, Rows changed) {
    if (image.Empty()) return;
    if (lapinor_canvas_fresh() != 0) changed = {0, image.Height()};
    changed.top = std::max(changed.top, 0);
    changed.bottom = std::min(changed.bottom, image.Height());
    if (changed.Empty()) return;
    InCanvasOrder(image, changed.top, changed.bottom, [&](const unsigned char* rgba) {
        lapinor_present(rgba, image.Width(), image.Height(), changed.top, changed.bottom);
    });
}

// A canvas made anew is opaque black (it has no transparency), as the bars around the frame are.
bool WebWindow::StartStrips() {
    return lapinor_canvas_fresh() != 0;
}

void WebWindow::PresentStrip(const Image& strip, std::int32_t top, std::int32_t rows) {
    rows = std::min(rows, strip.Height());
    if (strip.Empty() || rows <= 0) return;
    InCanvasOrder(strip, 0, rows, [&](const unsigned char* rgba) {
        lapinor_present_strip(rgba, strip.Width(), rows, top);
    });
}

void WebWindow::SetFullscreen(bool fullscreen) {
    lapinor_set_fullscreen(fullscreen ? 1 : 0);
}

bool WebWindow::Fullscreen() const {
    return lapinor_fullscreen() != 0;
}

std::int64_t WebWindow::Now() {
    return static_cast<std::int64_t>(lapinor_now());
}

bool WebWindow::NextEvent(Event& event) {
    std::int32_t fields[fieldCount] = {};
    while (pending_.empty() && lapinor_take_event(fields) != 0) {
        Event taken;
        taken.kind = static_cast<EventKind>(fields[kind]);
        taken.key = static_cast<std::uint16_t>(fields[key]);
        taken.x = fields[x];
        taken.y = fields[y];
        taken.button = static_cast<MouseButton>(fields[button]);
        taken.shift = ShiftFrom(fields[shift]);
        if (taken.kind == EventKind::minimize) hidden_ = true;
        if (taken.kind == EventKind::restore) hidden_ = false;
        if (taken.kind != EventKind::keyPress) {
            pending_.push_back(taken);
        } else {
            // A typed letter outside Windows-1251 types nothing, as on the desktop.
            if (auto byte = UnicodeToCp1251(static_cast<char32_t>(fields[character]))) {
                taken.ch = *byte;
                pending_.push_back(taken);
            }
        }
        if (const unsigned char control = ControlCharacterOf(taken)) {
            Event typed = taken;
            typed.kind = EventKind::keyPress;
            typed.ch = control;
            pending_.push_back(typed);
        }
    }
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.erase(pending_.begin());
    return true;
}

// While the game has nothing to draw it still hears the page at every animation frame: the pads
// are read and the page's own work is done then, as after a frame drawn. It wakes for an event,
// a pad, the page's work changing something, or `until`.
void WebWindow::Wait(std::int64_t until) {
    for (;;) {
        const std::int64_t now = Now();
        if (until <= now || !pending_.empty()) return;
        const auto ms = static_cast<double>(std::min<std::int64_t>(until - now, 1000));
        if (hidden_) {
            lapinor_wait(ms);
            return;
        }
        const bool woken = lapinor_wait_frame(ms) != 0;
        const bool changed = afterFrame_ && afterFrame_();
        gamepads_.Read(pending_);
        if (woken || changed) return;
    }
}

void WebWindow::AfterIdle(std::int64_t nextTimer) {
    if (afterFrame_) afterFrame_();
    // A hidden page gets no animation frames; it sleeps until the next timer, as a minimised
    // window does.
    if (hidden_) {
        Wait(nextTimer);
    } else {
        lapinor_next_frame();
        gamepads_.Read(pending_);
    }
}

void WebWindow::Sleep(std::int32_t ms) {
    if (ms > 0) emscripten_sleep(static_cast<unsigned>(ms));
}

void WebWindow::OpenDocument(const std::string& absolutePath) {
    std::FILE* file = InputFile::Open(absolutePath).ReleaseAsStream();
    if (file == nullptr) return;
    std::string text;
    const bool read = ReadWhole(file, kLargestDocument, text);
    std::fclose(file);
    // The read-me is written in UTF-8, as the desktop's viewers take it.
    if (read) lapinor_open_text(text.data(), static_cast<int>(text.size()));
}

}  // namespace lapinor::platform
