// A game controller made by SDL itself, plugged into the real game window on a virtual X display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "platform/desktop/SdlWindow.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using platform::Event;
using platform::EventKind;
using platform::SdlWindow;

// A pad's events reach the window whether it has the focus or not: on a display without a
// window manager nobody gives it the focus.
std::unique_ptr<SdlWindow> OpenWindow() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::string error;
    auto window = SdlWindow::Open(error);
    EXPECT_NE(window, nullptr) << error;
    return window;
}

// Plugged in when made, with every button and axis of a standard controller; SDL maps it itself,
// and the test reads its button and axis numbers back through that mapping. It starts SDL's
// joysticks itself: plugged in before the window first looks for events, the window has not.
class VirtualPad {
  public:
    VirtualPad() {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
        joysticks_ = true;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Lapinor test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) controller_ = SDL_GameControllerOpen(index);
    }
    ~VirtualPad() {
        Unplug();
        if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return controller_ != nullptr; }

    void Set(SDL_GameControllerButton button, bool pressed) {
        const SDL_GameControllerButtonBind bind =
            SDL_GameControllerGetBindForButton(controller_, button);
        ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_BUTTON);
        SDL_JoystickSetVirtualButton(Joystick(), bind.value.button,
                                     pressed ? SDL_PRESSED : SDL_RELEASED);
    }

    void Set(SDL_GameControllerAxis axis, Sint16 value) {
        const SDL_GameControllerButtonBind bind =
            SDL_GameControllerGetBindForAxis(controller_, axis);
        ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_AXIS);
        SDL_JoystickSetVirtualAxis(Joystick(), bind.value.axis, value);
    }

    void Unplug() {
        if (controller_ == nullptr) return;
        const SDL_JoystickID instance = SDL_JoystickInstanceID(Joystick());
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == instance) {
                SDL_JoystickDetachVirtual(index);
            }
        }
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }

  private:
    SDL_Joystick* Joystick() const { return SDL_GameControllerGetJoystick(controller_); }

    bool joysticks_ = false;
    SDL_GameController* controller_ = nullptr;
};

std::string Describe(const Event& event) {
    std::string text = event.kind == EventKind::keyDown ? "down "
                       : event.kind == EventKind::keyUp ? "up "
                                                        : "press ";
    text += std::to_string(event.kind == EventKind::keyPress ? event.ch : event.key);
    if (event.shift.shift) text += "+shift";
    if (event.shift.alt) text += "+alt";
    if (event.shift.ctrl) text += "+ctrl";
    if (event.shift.left || event.shift.right || event.shift.middle) text += "+pointer";
    return text;
}

// The key events the window hands out while SDL passes on what was done to it. The pad's
// changes come out of the first look at the events; the window is asked at least once however
// long the test was held up before it asks, and then for 60 ms more for anything late.
std::vector<std::string> KeysFrom(SdlWindow& window) {
    std::vector<std::string> keys;
    Event event;
    const auto take = [&] {
        while (window.NextEvent(event)) {
            if (event.kind == EventKind::keyDown || event.kind == EventKind::keyUp ||
                event.kind == EventKind::keyPress) {
                keys.push_back(Describe(event));
            }
        }
    };
    take();
    const std::int64_t until = window.Now() + 60;
    while (window.Now() < until) {
        SDL_Delay(2);
        take();
    }
    return keys;
}

void PushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
    SDL_Event raw{};
    raw.type = type;
    raw.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    raw.key.keysym.scancode = scancode;
    raw.key.keysym.sym = sym;
    raw.key.keysym.mod = mod;
    SDL_PushEvent(&raw);
}

struct ButtonCase {
    SDL_GameControllerButton button;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
};

constexpr ButtonCase kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE},
    {SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE},
    {SDL_CONTROLLER_BUTTON_START, SDL_SCANCODE_P, SDLK_p, KMOD_NONE},
    {SDL_CONTROLLER_BUTTON_BACK, SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE},
};

TEST(VirtualPad, EachButtonSendsWhatItsKeySends) {
    auto window = OpenWindow();
    ASSERT_NE(window, nullptr);
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    KeysFrom(*window);  // the window opens the pad
    for (const ButtonCase& c : kButtons) {
        pad.Set(c.button, true);
        std::vector<std::string> fromPad = KeysFrom(*window);
        pad.Set(c.button, false);
        for (const std::string& key : KeysFrom(*window)) fromPad.push_back(key);

        PushKey(SDL_KEYDOWN, c.scancode, c.sym, c.mod);
        PushKey(SDL_KEYUP, c.scancode, c.sym, c.mod);
        const std::vector<std::string> fromKeyboard = KeysFrom(*window);
        ASSERT_FALSE(fromKeyboard.empty());
        EXPECT_EQ(fromPad, fromKeyboard) << SDL_GameControllerGetStringForButton(c.button);
    }
}

// What the pad is left at after a step: the stick and two d-pad buttons.
struct PadState {
    Sint16 x;
    Sint16 y;
    bool dpadUp;
    bool dpadRight;
    std::vector<std::string> keys;  // what the step sends
};

TEST(VirtualPad, StickAndDpadSendEachArrowOnceAndUnpluggingLetsGo) {
    const std::vector<PadState> steps = {
        {0, -12000, false, false, {}},  // inside the dead zone
        {0, -20000, false, false, {"down 38"}},
        {0, -15000, false, false, {}},  // a shaky thumb near the edge
        {0, -20000, false, false, {}},
        {0, -20000, true, false, {}},  // the d-pad joins the stick on the same arrow...
        {0, 0, true, false, {}},
        {0, 0, false, false, {"up 38"}},  // ...which is let go when both are
        {-30000, 0, false, false, {"down 37"}},
        {-30000, -20000, false, false, {}},  // turning towards up, not yet past the diagonal
        {-10000, -30000, false, false, {"up 37", "down 38"}},
        {-10000, -30000, false, true, {"down 39"}},
    };
    auto window = OpenWindow();
    ASSERT_NE(window, nullptr);
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    KeysFrom(*window);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PadState& step = steps[i];
        pad.Set(SDL_CONTROLLER_AXIS_LEFTX, step.x);
        pad.Set(SDL_CONTROLLER_AXIS_LEFTY, step.y);
        pad.Set(SDL_CONTROLLER_BUTTON_DPAD_UP, step.dpadUp);
        pad.Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, step.dpadRight);
        EXPECT_EQ(KeysFrom(*window), step.keys) << "step " << i + 1;
    }
    // Pulled out with two arrows held, the pad lets go of both, or the snake would hurry on.
    pad.Unplug();
    EXPECT_EQ(KeysFrom(*window), (std::vector<std::string>{"up 38", "up 39"}));
}

// The game as a player starts it: the staged content, a player who has played before, no
// sound, and no hall of fame yet.
struct PadGame {
    PadGame() {
        for (const char* sub : {"system", "levels", "sounds", "skins"}) {
            std::filesystem::copy(std::filesystem::path(LAPINOR_GAME_DIR) / sub,
                                  folder.Path() / sub,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        std::filesystem::remove(folder.Path() / "system" / "hiscores.dat");
        folder.Write(
            "system/settings.dat",
            "1.6b\r\nPad\r\nFALSE\r\nFALSE\r\ndefault\r\nFALSE\r\nFALSE\r\n1000\r\n1000\r\n");
        window = OpenWindow();
        if (window == nullptr) return;
        app = std::make_unique<Application>(*window);
        app->Start();
    }

    // Runs the game's own loop on the real clock until `done` holds, ten seconds at most.
    bool RunUntil(const std::function<bool()>& done) {
        const std::int64_t until = window->Now() + 10000;
        while (!done() && window->Now() < until) app->loop.Step(until);
        return done();
    }
    void RunFor(std::int64_t ms) {
        const std::int64_t until = window->Now() + ms;
        RunUntil([&] { return window->Now() >= until; });
    }
    bool ScreenIs(ScreenMode mode) const { return app->state.screenMode == mode; }

    testing::GameFolder folder;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Application> app;
};

TEST(VirtualPad, PlaysAGameIntoTheHallOfFame) {
    PadGame game;
    ASSERT_NE(game.app, nullptr);
    const GameState& s = game.app->state;
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenIs(smMainMenu); }));
    VirtualPad pad;  // plugged in while the game runs
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    game.RunFor(100);

    pad.Set(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenIs(smPlaying); }));
    pad.Set(SDL_CONTROLLER_BUTTON_A, false);

    // The snake sets off to the right; the d-pad turns it down and hurries it while held.
    pad.Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    ASSERT_TRUE(game.RunUntil([&] { return s.direction == dirDown; }));
    EXPECT_TRUE(s.hurryHold);
    pad.Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    ASSERT_TRUE(game.RunUntil([&] { return !s.hurryHold; }));

    // The stick turns it left, into the wall.
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    ASSERT_TRUE(game.RunUntil([&] { return s.direction == dirLeft; }));
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenIs(smMessage); }));
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 0);
    game.RunFor(100);

    // A takes the message and then the name the player already has.
    for (ScreenMode next : {smNameEntry, smHallOfFame}) {
        pad.Set(SDL_CONTROLLER_BUTTON_A, true);
        ASSERT_TRUE(game.RunUntil([&] { return game.ScreenIs(next); })) << int(next);
        pad.Set(SDL_CONTROLLER_BUTTON_A, false);
        game.RunFor(100);
    }
    ASSERT_EQ(game.app->hallOfFame.entryCount, 1);
    EXPECT_EQ(game.app->hallOfFame.entries[1].name, "Pad");
    game.app->Shutdown();
    EXPECT_NE(game.folder.Read("system/hiscores.dat").find("Pad\r\n"), std::string::npos);
}

}  // namespace
}  // namespace lapinor
