#include "platform/windows/Win32Window.h"

#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "platform/Cp1251.h"
#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

constexpr wchar_t kClassName[] = L"LapinorGameWindow";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFullscreenStyle = WS_POPUP;
constexpr int kFirstLeft = 275;
constexpr int kFirstTop = 52;
constexpr std::int32_t kFirstWidth = 601;
constexpr std::int32_t kFirstHeight = 401;
// Half the frame each way: smaller, the menus' text could no longer be made out.
constexpr std::int32_t kLeastWidth = 300;
constexpr std::int32_t kLeastHeight = 200;
// Where the display does not say how often it refreshes (0 and 1 both mean "the hardware's
// default").
constexpr std::int32_t kUsualRefreshRate = 60;

bool Held(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

Event MakeEvent(EventKind kind) {
    Event event;
    event.kind = kind;
    return event;
}

std::int32_t DisplayRefreshRate(HMONITOR monitor) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (GetMonitorInfoW(monitor, &info) &&
        EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode) &&
        mode.dmDisplayFrequency > 1) {
        return static_cast<std::int32_t>(mode.dmDisplayFrequency);
    }
    return kUsualRefreshRate;
}

MONITORINFO MonitorOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info;
}

// A 32-bit picture of the icon with its see-through colour made transparent, and the mask
// Windows wants beside it (all its bits set where the icon is transparent).
HICON MakeIcon(const Image& icon) {
    const std::int32_t width = icon.Width();
    const std::int32_t height = icon.Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (colour == nullptr) return nullptr;
    const auto count = static_cast<std::size_t>(width) * height;
    const std::size_t maskStride = (static_cast<std::size_t>(width) + 15) / 16 * 2;
    std::vector<BYTE> mask(maskStride * height, 0);
    const std::uint32_t key = ToPixel(icon.transparentColour);
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pixel = icon.Pixels()[i] & 0xFFFFFFu;
        const bool clear = icon.transparent && pixel == key;
        out[i] = clear ? 0 : 0xFF000000u | pixel;
        if (clear) {
            const std::size_t x = i % width;
            mask[i / width * maskStride + x / 8] |= static_cast<BYTE>(0x80u >> (x % 8));
        }
    }
    HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, mask.data());
    ICONINFO parts{TRUE, 0, 0, maskBitmap, colour};
    HICON made = maskBitmap != nullptr ? CreateIconIndirect(&parts) : nullptr;
    if (maskBitmap != nullptr) DeleteObject(maskBitmap);
    DeleteObject(colour);
    return made;
}

}  // namespace

std::unique_ptr<Win32Window> Win32Window::Open(std::string& error) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    // Its own device context, kept: every frame draws onto it. No background brush: the game
    // paints every pixel of the client area, and an erase first would only flicker.
    kind.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    kind.lpfnWndProc = Procedure;
    kind.hInstance = instance;
    kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    kind.lpszClassName = kClassName;
    if (RegisterClassExW(&kind) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        error = SystemMessage(GetLastError());
        return nullptr;
    }
    std::unique_ptr<Win32Window> made(new Win32Window());
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    made->ticksPerSecond_ = frequency.QuadPart;
    // The window learns its owner in WM_NCCREATE, before any other message.
    HWND window =
        CreateWindowExW(0, kClassName, L"", kWindowedStyle, kFirstLeft, kFirstTop, kFirstWidth,
                        kFirstHeight, nullptr, nullptr, instance, made.get());
    if (window == nullptr) {
        error = SystemMessage(GetLastError());
        return nullptr;
    }
    made->dc_ = GetDC(window);
    made->SetClientSize(kFirstWidth, kFirstHeight);
    made->NoteMonitor();
    // Timers and the frame pacer wait a few milliseconds at a time; by default Windows wakes a
    // waiting thread only every 15.6 ms, which would make a 20 ms tick 31 ms late and the dropped
    // tick would slow the snake down. A 1 ms timer, for as long as the game runs.
    made->finerTimer_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    return made;
}

Win32Window::~Win32Window() {
    if (finerTimer_) timeEndPeriod(1);
    // Messages the end sends (deactivation among them) find no game any more.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    if (icon_ != nullptr) DestroyIcon(icon_);
}

// No exception goes back into Windows, which called this: a message the game could not take is
// left to Windows as if the game did not know it.
LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        try {
            return self->OnMessage(message, wParam, lParam);
        } catch (...) {
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            OnKey(EventKind::keyDown, wParam, lParam);
            // Alt+F4 closes the window as everywhere. Every other key with Alt, and F10, is the
            // game's: Windows would open the window menu for them, or beep at Alt+Enter.
            if (message == WM_SYSKEYDOWN && wParam == VK_F4) break;
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            OnKey(EventKind::keyUp, wParam, lParam);
            return 0;
        case WM_CHAR:
            OnCharacter(wParam);
            return 0;
        case WM_SYSCHAR:
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_MOUSEMOVE:
            OnMouse(EventKind::mouseMove, MouseButton::left, wParam, lParam);
            return 0;
        case WM_LBUTTONDOWN:
            OnMouse(EventKind::mouseDown, MouseButton::left, wParam, lParam);
            return 0;
        case WM_RBUTTONDOWN:
            OnMouse(EventKind::mouseDown, MouseButton::right, wParam, lParam);
            return 0;
        case WM_MBUTTONDOWN:
            OnMouse(EventKind::mouseDown, MouseButton::middle, wParam, lParam);
            return 0;
        case WM_SIZE:
            OnSize(wParam);
            return 0;
        case WM_MOVE:
            NoteMonitor();
            return 0;
        case WM_DISPLAYCHANGE:
            monitor_ = nullptr;
            NoteMonitor();
            break;
        case WM_ACTIVATEAPP:
            Push(wParam ? EventKind::activate : EventKind::deactivate);
            return 0;
        case WM_CLOSE:
            // The game decides: it saves, then lets the window go.
            Push(EventKind::quit);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_GETMINMAXINFO:
            if (!fullscreen_ && window_ != nullptr) {
                const Size least = OuterSize({kLeastWidth, kLeastHeight});
                auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
                limits->ptMinTrackSize = {least.width, least.height};
            }
            return 0;
        case WM_DPICHANGED:
            // Windows proposes the place and size that keep the window as large to the eye on
            // the monitor of another scale; the game then scales its frame to the new size.
            if (!fullscreen_) {
                const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
                SetWindowPos(window_, nullptr, proposed->left, proposed->top,
                             proposed->right - proposed->left, proposed->bottom - proposed->top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam && lastWords_) lastWords_();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Window::Push(EventKind kind) {
    pending_.push_back(MakeEvent(kind));
}

// The key codes are Windows' own, which the game speaks. Alt is read from the message as well
// as from the keyboard: a system key's message says whether Alt was down when it was pressed.
void Win32Window::OnKey(EventKind kind, WPARAM key, LPARAM flags) {
    if (key == 0 || key > 0xFE) return;
    Event event = MakeEvent(kind);
    event.key = static_cast<std::uint16_t>(key);
    event.shift.shift = Held(VK_SHIFT);
    event.shift.ctrl = Held(VK_CONTROL);
    event.shift.alt = Held(VK_MENU) || (flags & (LPARAM{1} << 29)) != 0;
    event.shift.left = Held(VK_LBUTTON);
    event.shift.right = Held(VK_RBUTTON);
    event.shift.middle = Held(VK_MBUTTON);
    pending_.push_back(event);
    // Backspace, Tab, Enter and Esc type as the other back ends have them type: with the key,
    // and not with Ctrl or Alt. Their WM_CHAR is left out below, so they do not type twice.
    if (const unsigned char control = ControlCharacterOf(event)) {
        Event typed = MakeEvent(EventKind::keyPress);
        typed.ch = control;
        pending_.push_back(typed);
    }
}

// Every character Windows types, AltGr's among them, as long as Windows-1251 has it: the game's
// texts are in it. Control characters (Ctrl+letters, and the keys above) and halves of the
// characters beyond UTF-16's first plane, which Windows-1251 never has, type nothing.
void Win32Window::OnCharacter(WPARAM utf16) {
    if (utf16 < 0x20 || utf16 == 0x7F || (utf16 >= 0xD800 && utf16 <= 0xDFFF)) return;
    if (const auto byte = UnicodeToCp1251(static_cast<char32_t>(utf16))) {
        Event typed = MakeEvent(EventKind::keyPress);
        typed.ch = *byte;
        pending_.push_back(typed);
    }
}

void Win32Window::OnMouse(EventKind kind, MouseButton button, WPARAM keys, LPARAM at) {
    Event event = MakeEvent(kind);
    event.button = button;
    // Signed: left of or above the client area while a button holds the pointer.
    event.x = static_cast<short>(LOWORD(at));
    event.y = static_cast<short>(HIWORD(at));
    event.shift.shift = (keys & MK_SHIFT) != 0;
    event.shift.ctrl = (keys & MK_CONTROL) != 0;
    event.shift.alt = Held(VK_MENU);
    event.shift.left = (keys & MK_LBUTTON) != 0;
    event.shift.right = (keys & MK_RBUTTON) != 0;
    event.shift.middle = (keys & MK_MBUTTON) != 0;
    pending_.push_back(event);
}

void Win32Window::OnSize(WPARAM how) {
    if (how == SIZE_MINIMIZED) {
        if (!minimised_) Push(EventKind::minimize);
        minimised_ = true;
    } else if (how == SIZE_RESTORED || how == SIZE_MAXIMIZED) {
        // Only coming back from the task bar counts as a restore.
        if (minimised_) Push(EventKind::restore);
        minimised_ = false;
    }
}

// Uncovered or resized, the window shows the last frame again by itself: the game draws nothing
// new while its frame stays the same. Whatever of a larger client area the frame does not cover
// is black until the game's next frame, composed at the new size.
void Win32Window::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    if (dc == nullptr) return;
    Size covered;
    if (shown_ != nullptr && shownSize_.width > 0) {
        covered = shownSize_;
        DrawRows(dc, *shown_, {0, shownSize_.height});
    }
    RECT client;
    GetClientRect(window_, &client);
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT right{covered.width, 0, client.right, client.bottom};
    const RECT below{0, covered.height, covered.width, client.bottom};
    if (right.left < right.right) FillRect(dc, &right, black);
    if (below.top < below.bottom) FillRect(dc, &below, black);
    EndPaint(window_, &paint);
}

// The picture's pixels (0x00RRGGBB) are already a 32-bit Windows bitmap's; the rows go out as a
// top-down bitmap of their own, so no row outside them is read or drawn.
void Win32Window::DrawRows(HDC dc, const Image& image, Rows rows) {
    const std::int32_t count = rows.bottom - rows.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.Width();
    info.bmiHeader.biHeight = -count;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* first = image.Pixels() + static_cast<std::size_t>(rows.top) *
                                                      static_cast<std::size_t>(image.Width());
    SetDIBitsToDevice(dc, 0, rows.top, static_cast<DWORD>(image.Width()), static_cast<DWORD>(count),
                      0, 0, 0, static_cast<UINT>(count), first, &info, DIB_RGB_COLORS);
}

// Only the rows that changed travel to the screen; another picture, or one of another size,
// goes whole.
void Win32Window::Present(const Image& image, Rows changed) {
    if (image.Empty()) return;
    const Size size{image.Width(), image.Height()};
    if (shown_ != &image || shownSize_ != size) changed = {0, size.height};
    shown_ = &image;
    shownSize_ = size;
    changed.top = std::max(changed.top, 0);
    changed.bottom = std::min(changed.bottom, size.height);
    if (changed.Empty()) return;
    DrawRows(dc_, image, changed);
}

void Win32Window::Show() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
}

Size Win32Window::OuterSize(Size client) const {
    RECT outer{0, 0, client.width, client.height};
    AdjustWindowRectExForDpi(&outer, kWindowedStyle, FALSE, 0, GetDpiForWindow(window_));
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// While the window fills the screen, the size is the one it goes back to.
void Win32Window::SetClientSize(std::int32_t width, std::int32_t height) {
    const Size outer = OuterSize({width, height});
    if (fullscreen_) {
        windowed_ = {width, height};
        RECT& normal = windowedPlace_.rcNormalPosition;
        normal.right = normal.left + outer.width;
        normal.bottom = normal.top + outer.height;
        return;
    }
    SetWindowPos(window_, nullptr, 0, 0, outer.width, outer.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A minimised window has no client area; the game composes its frames at the size it comes back
// to, as on the other desktops.
Size Win32Window::ClientSize() const {
    if (IsIconic(window_)) {
        WINDOWPLACEMENT place{};
        place.length = sizeof place;
        GetWindowPlacement(window_, &place);
        const Size frame = OuterSize({0, 0});
        const RECT& normal = place.rcNormalPosition;
        return {std::max<std::int32_t>(normal.right - normal.left - frame.width, 0),
                std::max<std::int32_t>(normal.bottom - normal.top - frame.height, 0)};
    }
    RECT client;
    GetClientRect(window_, &client);
    return {client.right, client.bottom};
}

void Win32Window::SetCaption(std::string_view cp1251) {
    std::wstring caption;
    caption.reserve(cp1251.size());
    for (char c : cp1251) {
        caption.push_back(static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(c))));
    }
    SetWindowTextW(window_, caption.c_str());
}

void Win32Window::SetIcon(const Image& icon) {
    if (icon.Empty()) return;
    HICON made = MakeIcon(icon);
    if (made == nullptr) return;
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
    if (icon_ != nullptr) DestroyIcon(icon_);
    icon_ = made;
}

// The whole of the monitor the window is on, without a frame, at the desktop's resolution: the
// letterbox fills the screen as it fills any window. Going back puts the window where it was, at
// the size it had (maximised, if it was).
void Win32Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    if (fullscreen) {
        windowed_ = ClientSize();
        windowedPlace_ = WINDOWPLACEMENT{};
        windowedPlace_.length = sizeof windowedPlace_;
        GetWindowPlacement(window_, &windowedPlace_);
        const RECT screen = MonitorOf(window_).rcMonitor;
        fullscreen_ = true;
        SetWindowLongPtrW(window_, GWL_STYLE, (style & ~kWindowedStyle) | kFullscreenStyle);
        SetWindowPos(window_, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        return;
    }
    fullscreen_ = false;
    SetWindowLongPtrW(window_, GWL_STYLE, (style & ~kFullscreenStyle) | kWindowedStyle);
    // A window not shown yet stays hidden until the game shows it.
    if ((style & WS_VISIBLE) == 0) windowedPlace_.showCmd = SW_HIDE;
    SetWindowPlacement(window_, &windowedPlace_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

Size Win32Window::WindowedSize() const {
    return fullscreen_ ? windowed_ : ClientSize();
}

// The monitor less the task bar, less the window's own frame.
Size Win32Window::ScreenRoom() const {
    const RECT work = MonitorOf(window_).rcWork;
    const Size frame = OuterSize({0, 0});
    return {std::max<std::int32_t>(work.right - work.left - frame.width, 0),
            std::max<std::int32_t>(work.bottom - work.top - frame.height, 0)};
}

// Read again whenever the window may have gone to another monitor.
void Win32Window::NoteMonitor() {
    HMONITOR monitor = MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST);
    if (monitor == monitor_) return;
    monitor_ = monitor;
    refreshRate_ = DisplayRefreshRate(monitor);
}

std::int64_t Win32Window::Now() {
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    const std::int64_t t = ticks.QuadPart;
    return t / ticksPerSecond_ * 1000 + t % ticksPerSecond_ * 1000 / ticksPerSecond_;
}

void Win32Window::ReadPads(std::int64_t now) {
    if (now < pads_.NextPoll()) return;
    std::vector<Event> changes;
    pads_.Poll(now, changes);
    pending_.insert(pending_.end(), changes.begin(), changes.end());
}

bool Win32Window::NextEvent(Event& event) {
    if (pending_.empty()) ReadPads(Now());
    MSG message;
    while (pending_.empty() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            Push(EventKind::quit);
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

// The pads are read while the game waits; only a message, a pad's key or `until` ends the wait,
// so a pad that holds still does not make the game paint again.
void Win32Window::Wait(std::int64_t until) {
    for (;;) {
        const std::int64_t now = Now();
        if (until <= now || !pending_.empty()) return;
        const std::int64_t wake = std::min(until, pads_.NextPoll());
        const auto timeout = static_cast<DWORD>(std::clamp<std::int64_t>(wake - now, 0, 60000));
        const DWORD woken =
            MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken != WAIT_TIMEOUT) return;
        ReadPads(Now());
    }
}

void Win32Window::AfterIdle(std::int64_t nextTimer) {
    // A minimised window draws nothing; sleeping until the next timer spares the processor.
    if (minimised_) Wait(nextTimer);
}

void Win32Window::Sleep(std::int32_t ms) {
    if (ms > 0) ::Sleep(static_cast<DWORD>(ms));
}

// The game does not care whether a viewer came up. The shell may hand the document to an
// extension that needs COM on this thread; one already started another way serves as well.
void Win32Window::OpenDocument(const std::string& absolutePath) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ShellExecuteW(window_, L"open", Widen(absolutePath).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (SUCCEEDED(com)) CoUninitialize();
}

void Win32Window::OnDisplayLost(std::function<void()> lastWords) {
    lastWords_ = std::move(lastWords);
}

}  // namespace lapinor::platform
