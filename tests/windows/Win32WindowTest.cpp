// The game window on a screen of its own: these cases need a display, so they run apart from the
// others, on a virtual one (see CMakeLists.txt); their suite's name says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/windows/Win32Window.h"

namespace lapinor::platform {
namespace {

// What is on the window's client area now, as the picture's own pixels (0x00RRGGBB).
std::vector<std::uint32_t> ReadClient(HWND window, Size size) {
    HDC screen = GetDC(window);
    HDC copy = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(copy, target);
    BitBlt(copy, 0, 0, size.width, size.height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> read(pixels, pixels + size.width * size.height);
    for (std::uint32_t& pixel : read) pixel &= 0xFFFFFFu;
    SelectObject(copy, before);
    DeleteObject(target);
    DeleteDC(copy);
    ReleaseDC(window, screen);
    return read;
}

// A frame whose red grows along each row and green down each column, with one blue throughout:
// a pixel drawn in the wrong place, or a frame drawn instead of another, shows.
void PaintGradient(Image& image, std::uint32_t blue) {
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            image.Pixels()[y * image.Width() + x] =
                static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8) | (blue & 0xFF);
        }
    }
}

std::vector<std::uint32_t> RowsOf(const Image& image) {
    return {image.Pixels(), image.Pixels() + image.Width() * image.Height()};
}

// One window for every case, as making and ending one takes wine seconds on a display without a
// window manager; each case starts from it shown at the same size, not filling the screen.
class OnScreenWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        shared = Win32Window::Open(error).release();
        ASSERT_NE(shared, nullptr) << error;
        shared->Show();
    }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(shared, nullptr);
        window = shared;
        window->SetFullscreen(false);
        window->SetClientSize(kSize.width, kSize.height);
        Drain();
    }

    // Handles every message waiting, as the game's loop would, and gives back the events.
    std::vector<Event> Drain() {
        std::vector<Event> events;
        Event event;
        while (window->NextEvent(event)) events.push_back(event);
        return events;
    }

    static constexpr Size kSize{320, 240};
    static inline Win32Window* shared = nullptr;
    Win32Window* window = nullptr;
};

TEST_F(OnScreenWindow, AFrameIsOnTheWindowPixelForPixel) {
    ASSERT_EQ(window->ClientSize(), kSize);
    Image frame;
    frame.SetSize(kSize.width, kSize.height);
    PaintGradient(frame, 0x40);
    window->Present(frame, {0, kSize.height});
    EXPECT_EQ(ReadClient(window->NativeHandle(), kSize), RowsOf(frame));
}

// The game says which rows changed; the others stay as they were on the window until Windows asks
// for the whole again.
TEST_F(OnScreenWindow, OnlyTheChangedRowsAreDrawnAndAllWhenUncovered) {
    Image frame;
    frame.SetSize(kSize.width, kSize.height);
    PaintGradient(frame, 0x10);
    window->Present(frame, {0, kSize.height});
    const std::vector<std::uint32_t> first = RowsOf(frame);
    PaintGradient(frame, 0xE0);
    window->Present(frame, {100, 120});

    const std::vector<std::uint32_t> read = ReadClient(window->NativeHandle(), kSize);
    for (std::int32_t y = 0; y < kSize.height; ++y) {
        const std::vector<std::uint32_t>& expected = y >= 100 && y < 120 ? RowsOf(frame) : first;
        const auto row = static_cast<std::size_t>(y * kSize.width);
        ASSERT_TRUE(std::equal(read.begin() + row, read.begin() + row + kSize.width,
                               expected.begin() + row))
            << "row " << y;
    }

    InvalidateRect(window->NativeHandle(), nullptr, FALSE);
    Drain();
    EXPECT_EQ(ReadClient(window->NativeHandle(), kSize), RowsOf(frame));
}

// Another picture (the game's scaled one in place of its frame) goes up whole whatever rows it
// names.
TEST_F(OnScreenWindow, AnotherPictureIsDrawnWhole) {
    Image frame, scaled;
    frame.SetSize(kSize.width, kSize.height);
    scaled.SetSize(kSize.width, kSize.height);
    PaintGradient(frame, 0x10);
    PaintGradient(scaled, 0x90);
    window->Present(frame, {0, kSize.height});
    window->Present(scaled, {5, 6});
    EXPECT_EQ(ReadClient(window->NativeHandle(), kSize), RowsOf(scaled));
}

struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Expected {
    EventKind kind;
    std::uint16_t key;
    unsigned char ch;
    bool shift;
    bool alt;
    friend bool operator==(const Expected&, const Expected&) = default;
};

void PrintTo(const Expected& e, std::ostream* os) {
    *os << "{kind " << static_cast<int>(e.kind) << ", key " << e.key << ", ch " << int{e.ch}
        << (e.shift ? ", shift" : "") << (e.alt ? ", alt" : "") << "}";
}

// Windows says Alt was down in bit 29 of a system key's message.
constexpr LPARAM kWithAlt = LPARAM{1} << 29;

// Messages as Windows posts them for a key or a character, each followed by the events the game
// should see: Windows' own key codes with Shift and Alt, the characters as Windows-1251 bytes.
TEST_F(OnScreenWindow, KeyboardMessagesBecomeTheGamesEvents) {
    constexpr auto down = EventKind::keyDown;
    constexpr auto up = EventKind::keyUp;
    constexpr auto typed = EventKind::keyPress;
    struct Case {
        const char* what;
        bool shiftHeld;
        std::vector<Sent> sent;
        std::vector<Expected> events;
    };
    const Case cases[] = {
        {"P",
         false,
         {{WM_KEYDOWN, 'P', 0}, {WM_KEYUP, 'P', 0}},
         // Windows makes a key's character itself, after the messages already waiting.
         {{down, vkP, 0, false, false}, {up, vkP, 0, false, false}, {typed, 0, 'p', false, false}}},
        {"Shift+Tab",
         true,
         {{WM_KEYDOWN, VK_TAB, 0}, {WM_CHAR, '\t', 0}},
         {{down, vkTab, 0, true, false}, {typed, 0, '\t', false, false}}},
        // Windows types Backspace's character as well; it must not delete two letters.
        {"Backspace",
         false,
         {{WM_KEYDOWN, VK_BACK, 0}, {WM_CHAR, 8, 0}},
         {{down, vkBack, 0, false, false}, {typed, 0, 8, false, false}}},
        {"Esc",
         false,
         {{WM_KEYDOWN, VK_ESCAPE, 0}, {WM_CHAR, 27, 0}},
         {{down, vkEscape, 0, false, false}, {typed, 0, 27, false, false}}},
        {"Alt+Enter",
         false,
         {{WM_SYSKEYDOWN, VK_RETURN, kWithAlt}, {WM_SYSCHAR, '\r', kWithAlt}},
         {{down, vkReturn, 0, false, true}}},
        {"F10",
         false,
         {{WM_SYSKEYDOWN, VK_F10, 0}, {WM_SYSKEYUP, VK_F10, 0}},
         {{down, 121, 0, false, false}, {up, 121, 0, false, false}}},
        // Alt is a key of its own too, down with itself held.
        {"Alt",
         false,
         {{WM_SYSKEYDOWN, VK_MENU, kWithAlt}, {WM_SYSKEYUP, VK_MENU, 0}},
         {{down, vkMenu, 0, false, true}, {up, vkMenu, 0, false, false}}},
        {"Cyrillic Zhe", true, {{WM_CHAR, 0x0416, 0}}, {{typed, 0, 0xC6, false, false}}},
        {"euro sign", false, {{WM_CHAR, 0x20AC, 0}}, {{typed, 0, 0x88, false, false}}},
        {"a letter Windows-1251 lacks", false, {{WM_CHAR, 0x4E2D, 0}}, {}},
        {"Ctrl+A's control character", false, {{WM_CHAR, 1, 0}}, {}},
        {"Alt+F4",
         false,
         {{WM_SYSKEYDOWN, VK_F4, kWithAlt}},
         {{down, 115, 0, false, true}, {EventKind::quit, 0, 0, false, false}}},
    };
    HWND handle = window->NativeHandle();
    for (const Case& c : cases) {
        BYTE keys[256] = {};
        keys[VK_SHIFT] = c.shiftHeld ? 0x80 : 0;
        SetKeyboardState(keys);
        for (const Sent& s : c.sent) PostMessageW(handle, s.message, s.wParam, s.lParam);
        std::vector<Expected> seen;
        for (const Event& e : Drain()) {
            if (e.kind == EventKind::mouseMove || e.kind == EventKind::activate ||
                e.kind == EventKind::deactivate) {
                continue;
            }
            seen.push_back({e.kind, e.key, e.ch, e.shift.shift, e.shift.alt});
        }
        EXPECT_EQ(seen, c.events) << c.what;
    }
    BYTE none[256] = {};
    SetKeyboardState(none);
}

TEST_F(OnScreenWindow, MouseAndCloseBecomeTheGamesEvents) {
    HWND handle = window->NativeHandle();
    PostMessageW(handle, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(17, 33));
    PostMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-4, 250));
    PostMessageW(handle, WM_CLOSE, 0, 0);
    std::vector<Event> events = Drain();
    std::erase_if(events, [](const Event& e) {
        return e.kind == EventKind::activate || e.kind == EventKind::deactivate;
    });
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, EventKind::mouseDown);
    EXPECT_EQ(events[0].button, MouseButton::right);
    EXPECT_EQ(events[0].x, 17);
    EXPECT_EQ(events[0].y, 33);
    EXPECT_TRUE(events[0].shift.shift && events[0].shift.right && !events[0].shift.left);
    EXPECT_EQ(events[1].kind, EventKind::mouseMove);
    EXPECT_EQ(events[1].x, -4);
    EXPECT_EQ(events[1].y, 250);
    EXPECT_TRUE(events[1].shift.left);
    EXPECT_EQ(events[2].kind, EventKind::quit);
    EXPECT_TRUE(IsWindow(handle)) << "the game lets its window go itself";
}

TEST_F(OnScreenWindow, FullScreenAndBackToTheSameWindow) {
    window->SetClientSize(400, 300);
    const Size windowed{400, 300};
    ASSERT_EQ(window->ClientSize(), windowed);
    RECT before;
    GetWindowRect(window->NativeHandle(), &before);

    window->SetFullscreen(true);
    Drain();
    EXPECT_TRUE(window->Fullscreen());
    const Size screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_EQ(window->ClientSize(), screen);
    EXPECT_EQ(window->WindowedSize(), windowed);

    window->SetFullscreen(false);
    Drain();
    EXPECT_FALSE(window->Fullscreen());
    EXPECT_EQ(window->ClientSize(), windowed);
    EXPECT_EQ(window->WindowedSize(), windowed);
    RECT after;
    GetWindowRect(window->NativeHandle(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_NE(GetWindowLongPtrW(window->NativeHandle(), GWL_STYLE) & WS_CAPTION, 0);
}

// Asked for a size while it fills the screen, the window goes back to that size.
TEST_F(OnScreenWindow, ASizeAskedInFullScreenIsTheWindowsAfter) {
    window->SetFullscreen(true);
    window->SetClientSize(500, 350);
    EXPECT_EQ(window->WindowedSize(), (Size{500, 350}));
    window->SetFullscreen(false);
    EXPECT_EQ(window->ClientSize(), (Size{500, 350}));
}

TEST_F(OnScreenWindow, NoSmallerThanHalfTheFrameAndNoLargerThanTheScreen) {
    window->SetClientSize(100, 50);
    const Size least = window->ClientSize();
    EXPECT_EQ(least, (Size{300, 200}));
    const Size room = window->ScreenRoom();
    EXPECT_GT(room.width, 300);
    EXPECT_LT(room.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LT(room.height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GT(window->RefreshRate(), 1);
}

TEST_F(OnScreenWindow, TheCaptionIsInWindows1251) {
    window->SetCaption("\xC7\xE0\xFF\xF6 Lapinor");
    wchar_t caption[64] = {};
    GetWindowTextW(window->NativeHandle(), caption, 64);
    EXPECT_EQ(std::wstring(caption), L"\u0417\u0430\u044F\u0446 Lapinor");
}

TEST_F(OnScreenWindow, TheIconIsTheWindows) {
    Image icon;
    icon.SetSize(32, 32);
    PaintGradient(icon, 0x33);
    icon.transparent = true;
    window->SetIcon(icon);
    EXPECT_NE(SendMessageW(window->NativeHandle(), WM_GETICON, ICON_BIG, 0), 0);
}

// Sent to the task bar and back: the game hears both, and composes at the size it comes back to.
TEST_F(OnScreenWindow, MinimisedAndRestoredItSaysSoAndKeepsItsSize) {
    const auto kinds = [this] {
        std::vector<EventKind> seen;
        for (const Event& e : Drain()) {
            if (e.kind == EventKind::minimize || e.kind == EventKind::restore)
                seen.push_back(e.kind);
        }
        return seen;
    };
    ShowWindow(window->NativeHandle(), SW_MINIMIZE);
    EXPECT_EQ(kinds(), std::vector<EventKind>{EventKind::minimize});
    EXPECT_EQ(window->ClientSize(), kSize);
    EXPECT_EQ(window->WindowedSize(), kSize);
    ShowWindow(window->NativeHandle(), SW_RESTORE);
    EXPECT_EQ(kinds(), std::vector<EventKind>{EventKind::restore});
    EXPECT_EQ(window->ClientSize(), kSize);
}

// A message ends the wait long before the time asked.
TEST_F(OnScreenWindow, AMessageEndsTheWait) {
    PostMessageW(window->NativeHandle(), WM_KEYDOWN, VK_F2, 0);
    const std::int64_t until = window->Now() + 60000;
    window->Wait(until);
    EXPECT_LT(window->Now(), until);
    Event event;
    ASSERT_TRUE(window->NextEvent(event));
    EXPECT_EQ(event.key, vkF2);
}

}  // namespace
}  // namespace lapinor::platform
