#include "platform/desktop/SdlWindow.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Cp1251.h"
#include "platform/desktop/Desktop.h"

namespace lapinor::platform {
namespace {

constexpr int kFirstLeft = 275;
constexpr int kFirstTop = 52;
constexpr int kFirstWidth = 601;
constexpr int kFirstHeight = 401;
// Half the frame each way: smaller, the menus' text could no longer be made out.
constexpr int kLeastWidth = 300;
constexpr int kLeastHeight = 200;
// The longest the window goes without SDL reading the display, however quiet it is.
constexpr std::int64_t kLongestUnread = 100;
// Where the display does not say how often it refreshes.
constexpr std::int32_t kUsualRefreshRate = 60;

// Letters and digits go by their place on the keyboard, as Windows key codes do: P pauses
// whatever alphabet the keyboard types.
std::uint16_t VirtualKey(const SDL_Keysym& key) {
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
        return static_cast<std::uint16_t>('A' + (key.scancode - SDL_SCANCODE_A));
    }
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
        return static_cast<std::uint16_t>('1' + (key.scancode - SDL_SCANCODE_1));
    }
    if (key.scancode == SDL_SCANCODE_0) return '0';
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) {
        return static_cast<std::uint16_t>(vkF1 + (key.sym - SDLK_F1));
    }
    switch (key.sym) {
        case SDLK_BACKSPACE:
            return vkBack;
        case SDLK_TAB:
            return vkTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return vkReturn;
        case SDLK_ESCAPE:
            return vkEscape;
        case SDLK_SPACE:
            return vkSpace;
        case SDLK_LEFT:
            return vkLeft;
        case SDLK_UP:
            return vkUp;
        case SDLK_RIGHT:
            return vkRight;
        case SDLK_DOWN:
            return vkDown;
        case SDLK_DELETE:
            return vkDelete;
        case SDLK_EQUALS:
        case SDLK_PLUS:
            return vkOemPlus;
        case SDLK_MINUS:
            return vkOemMinus;
        case SDLK_KP_PLUS:
            return vkAdd;
        case SDLK_KP_MINUS:
            return vkSubtract;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return vkShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return vkControl;
        case SDLK_LALT:
        case SDLK_RALT:
            return vkMenu;
        default:
            return 0;
    }
}

ShiftState ShiftFrom(Uint16 mod, Uint32 buttons) {
    ShiftState shift;
    shift.shift = (mod & KMOD_SHIFT) != 0;
    shift.alt = (mod & KMOD_ALT) != 0;
    shift.ctrl = (mod & KMOD_CTRL) != 0;
    shift.left = (buttons & SDL_BUTTON_LMASK) != 0;
    shift.right = (buttons & SDL_BUTTON_RMASK) != 0;
    shift.middle = (buttons & SDL_BUTTON_MMASK) != 0;
    return shift;
}

Event MakeEvent(EventKind kind) {
    Event event;
    event.kind = kind;
    return event;
}

SDL_Surface* SurfaceOver(const Image& image) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.Pixels()),
                                              image.Width(), image.Height(), 32, image.Width() * 4,
                                              SDL_PIXELFORMAT_RGB888);
}

// Read again whenever the window may have gone to another display.
std::int32_t DisplayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return kUsualRefreshRate;
}

// Closing the terminal the game was started from hangs it up; the game then closes as it does
// when asked to (SDL turns that request into a quit message), and saves. A hang-up the game was
// told to ignore (nohup) stays ignored.
void CloseOnHangUp() {
    struct sigaction now {};
    if (sigaction(SIGHUP, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) return;
    struct sigaction closing {};
    closing.sa_handler = [](int) { std::raise(SIGTERM); };
    sigemptyset(&closing.sa_mask);
    sigaction(SIGHUP, &closing, nullptr);
}

std::function<void()>& DisplayLostWords() {
    static std::function<void()> words;
    return words;
}

// Xlib's answer to a display that went away: it ends the program once this returns, so the game's
// last words are said here, and the game ends here too.
int DisplayGone(void* /*display*/) {
    std::fputs("lapinor: the display went away; the game is closing\n", stderr);
    std::function<void()> words = std::move(DisplayLostWords());
    if (words) words();
    std::_Exit(1);
}

}  // namespace

SdlWindow::SdlWindow(SDL_Window* window)
    : window_(window),
      refreshRate_(DisplayRefreshRate(window)),
      displayWait_(window),
      windowed_{kFirstWidth, kFirstHeight} {
    SDL_SetWindowMinimumSize(window_, kLeastWidth, kLeastHeight);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string& error) {
    // SDL falls back to drawing nowhere when it finds no desktop; the game would then run unseen.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    bool requested = chosen != nullptr && *chosen != '\0';
    if (!requested && SDL_getenv("DISPLAY") == nullptr &&
        SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (!requested && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // Frames are finished in memory and copied out whole; a GPU renderer behind the window surface
    // would only add a slow start-up and a frame of latency.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::string driver = SDL_GetCurrentVideoDriver();
    if (!requested && (driver == "offscreen" || driver == "dummy")) {
        error = "no desktop answered";
        SDL_Quit();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("", kFirstLeft, kFirstTop, kFirstWidth, kFirstHeight,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    CloseOnHangUp();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

void SdlWindow::OnDisplayLost(std::function<void()> lastWords) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") return;
    // SDL has loaded Xlib already; the game takes its handler from there rather than link it.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    using Handler = int (*)(void*);
    auto setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(xlib, "XSetIOErrorHandler"));
    if (setHandler != nullptr) {
        DisplayLostWords() = std::move(lastWords);
        setHandler(DisplayGone);
    }
    dlclose(xlib);
}

SdlWindow::~SdlWindow() {
    gamepads_.Close();
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlWindow::Show() {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlWindow::SetClientSize(std::int32_t width, std::int32_t height) {
    SDL_SetWindowSize(window_, width, height);
}

Size SdlWindow::ClientSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

void SdlWindow::SetCaption(std::string_view cp1251) {
    SDL_SetWindowTitle(window_, Cp1251ToUtf8(cp1251).c_str());
}

void SdlWindow::SetIcon(const Image& icon) {
    if (icon.Empty()) return;
    SDL_Surface* surface = SurfaceOver(icon);
    if (surface == nullptr) return;
    if (icon.transparent) {
        SDL_SetColorKey(surface, SDL_TRUE, ToPixel(icon.transparentColour));
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Only the rows that changed travel to the screen; a surface made anew by a resize gets all of it.
void SdlWindow::Present(const Image& image, Rows changed) {
    shown_ = &image;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    SDL_Surface* source = SurfaceOver(image);
    if (target == nullptr || source == nullptr) {
        SDL_FreeSurface(source);
        return;
    }
    const bool whole = surfaceNew_ || target->w != image.Width() || target->h != image.Height();
    surfaceNew_ = false;
    if (whole) changed = {0, image.Height()};
    SDL_Rect band{0, changed.top, image.Width(), changed.bottom - changed.top};
    SDL_BlitSurface(source, &band, target, &band);
    SDL_FreeSurface(source);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }
}

// The game draws nothing new while its frame stays the same, so a window uncovered or given a new
// surface shows the last frame again by itself; one of another size waits for the game's next.
void SdlWindow::ShowAgain() {
    if (shown_ == nullptr) return;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr || target->w != shown_->Width() || target->h != shown_->Height()) return;
    surfaceNew_ = true;
    Present(*shown_, {0, shown_->Height()});
}

// The desktop's resolution, not a mode of the game's own: the letterbox fills the screen as it
// fills any window, and going back restores the window's size and place.
void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen && !Fullscreen()) windowed_ = ClientSize();
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Size SdlWindow::WindowedSize() const {
    return Fullscreen() ? windowed_ : ClientSize();
}

// The screen less the desktop's panels and docks; nothing where the display cannot say.
Size SdlWindow::ScreenRoom() const {
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
    return {usable.w, usable.h};
}

std::int64_t SdlWindow::Now() {
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

bool SdlWindow::NextEvent(Event& event) {
    // The game asks for events once its first frame is up; the pads are looked for from then.
    gamepads_.Start();
    SDL_Event raw;
    while (pending_.empty() && NextRawEvent(raw)) Translate(raw);
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

// Reading the display is a round of system calls, and around every game tick the loop asks for
// events a few times within the millisecond a wait that read it ended in. So the display is read
// at most once a millisecond; in between only what SDL holds already is taken. Looking before
// taking leaves SDL's own mark of a reading in its queue, which spares the next wait a reading of
// its own before it sleeps.
bool SdlWindow::NextRawEvent(SDL_Event& raw) {
    const std::int64_t now = Now();
    if (now != lastRead_) {
        lastRead_ = now;
        readAt_ = now;
        SDL_PumpEvents();
    }
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE &&
           SDL_PeepEvents(&raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

void SdlWindow::Wait(std::int64_t until) {
    std::int64_t now = Now();
    if (until <= now || !pending_.empty() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const int ms = static_cast<int>(std::min<std::int64_t>(until - now, 1000));
    // While a pad is plugged in, SDL reads it every millisecond of its own wait.
    if (displayWait_.Usable() && SDL_NumJoysticks() == 0) {
        const bool said = displayWait_.Sleep(ms);
        // A wait the display said nothing in leaves nothing of it to read. SDL keeps clocks of
        // its own in a reading, though (a focus lost for a moment, pads plugged in): the display
        // is read at least every tenth of a second whatever it says.
        now = Now();
        lastRead_ = !said && now - readAt_ < kLongestUnread ? now : -1;
        return;
    }
    // A wait that ends with nothing has just read the display.
    if (SDL_WaitEventTimeout(nullptr, ms) == 0) lastRead_ = readAt_ = Now();
}

void SdlWindow::AfterIdle(std::int64_t nextTimer) {
    // A minimised window draws nothing; sleeping until the next timer spares the processor.
    if (minimised_) Wait(nextTimer);
}

void SdlWindow::Sleep(std::int32_t ms) {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

// The game does not care whether a viewer came up.
void SdlWindow::OpenDocument(const std::string& absolutePath) {
    OpenWithDesktop(absolutePath);
}

void SdlWindow::Translate(const SDL_Event& raw) {
    gamepads_.Translate(raw, pending_);
    switch (raw.type) {
        case SDL_QUIT:
            pending_.push_back(MakeEvent(EventKind::quit));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Event event =
                MakeEvent(raw.type == SDL_KEYDOWN ? EventKind::keyDown : EventKind::keyUp);
            keyMods_ = raw.key.keysym.mod;
            event.key = VirtualKey(raw.key.keysym);
            event.shift = ShiftFrom(raw.key.keysym.mod, SDL_GetMouseState(nullptr, nullptr));
            if (event.key == 0) break;
            pending_.push_back(event);
            if (const unsigned char control = ControlCharacterOf(event)) {
                Event typed = MakeEvent(EventKind::keyPress);
                typed.ch = control;
                pending_.push_back(typed);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            // With Ctrl or the left Alt held a key is a command, not typing. The right Alt is
            // AltGr on many keyboards, and types @, { and € and the letters of many alphabets.
            // What was held is read off the key event just before, which SDL sends with the text:
            // a game held up a moment takes the keys typed meanwhile as they were typed.
            if ((keyMods_ & (KMOD_LALT | KMOD_CTRL)) != 0) break;
            for (char c : Utf8ToCp1251(raw.text.text)) {
                Event typed = MakeEvent(EventKind::keyPress);
                typed.ch = static_cast<unsigned char>(c);
                pending_.push_back(typed);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            Event event = MakeEvent(EventKind::mouseMove);
            event.x = raw.motion.x;
            event.y = raw.motion.y;
            event.shift = ShiftFrom(static_cast<Uint16>(SDL_GetModState()), raw.motion.state);
            pending_.push_back(event);
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            Event event = MakeEvent(EventKind::mouseDown);
            event.x = raw.button.x;
            event.y = raw.button.y;
            event.button = raw.button.button == SDL_BUTTON_RIGHT    ? MouseButton::right
                           : raw.button.button == SDL_BUTTON_MIDDLE ? MouseButton::middle
                                                                    : MouseButton::left;
            event.shift = ShiftFrom(static_cast<Uint16>(SDL_GetModState()),
                                    SDL_GetMouseState(nullptr, nullptr));
            pending_.push_back(event);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (raw.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised_) pending_.push_back(MakeEvent(EventKind::minimize));
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Only coming back from the task bar counts as a restore.
                    if (minimised_) pending_.push_back(MakeEvent(EventKind::restore));
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    pending_.push_back(MakeEvent(EventKind::activate));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pending_.push_back(MakeEvent(EventKind::deactivate));
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    surfaceNew_ = true;
                    ShowAgain();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    ShowAgain();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    refreshRate_ = DisplayRefreshRate(window_);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace lapinor::platform
