#include "app/Keyboard.h"

#include "app/Application.h"
#include "app/Focus.h"
#include "app/Readme.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/Soundtrack.h"
#include "game/NewGame.h"
#include "game/Ranking.h"
#include "render/Skin.h"

namespace lapinor {
namespace {

constexpr std::size_t kMostTypedBytes = 18;
constexpr const char* kEnterSound = "sounds\\enter.wav";
constexpr const char* kBackspaceSound = "sounds\\backspace.wav";
constexpr const char* kTypeSound = "sounds\\type.wav";
// How far + and - move a highlighted volume slider.
constexpr std::int32_t kSliderStep = 50;

struct ArrowKey {
    std::uint16_t key;
    Direction requested;
    Direction refusedWhile;
};

constexpr ArrowKey kArrows[] = {
    {platform::vkLeft, dirLeft, dirRight},
    {platform::vkUp, dirUp, dirDown},
    {platform::vkRight, dirRight, dirLeft},
    {platform::vkDown, dirDown, dirUp},
};

bool IsArrow(std::uint16_t key) {
    return key >= platform::vkLeft && key <= platform::vkDown;
}

// Judged against the direction of the step already taken, not the last key: no run of presses
// between two steps can turn the snake back onto its neck.
void SteerWith(GameState& s, std::uint16_t key) {
    for (const ArrowKey& arrow : kArrows) {
        if (arrow.key != key) continue;
        if (s.direction == arrow.refusedWhile) return;
        s.pendingDirection = arrow.requested;
        s.hurryHold = true;
    }
}

void DeleteLastCharacter(Application& app) {
    const ScreenMode mode = app.state.screenMode;
    if (mode == smNameEntry) {
        if (!app.settings.playerName.empty()) app.settings.playerName.pop_back();
        PlayEffect(app, EffectChannel::bonus, kBackspaceSound);
    }
    if (mode == smSettings) {
        if (!app.settings.skinName.empty()) app.settings.skinName.pop_back();
        PlayEffect(app, EffectChannel::bonus, kBackspaceSound);
    }
}

void Confirm(Application& app) {
    GameState& s = app.state;
    switch (s.screenMode) {
        case smPlaying:
            SetScreen(app, smMainMenu);
            break;
        case smMainMenu:
            if (s.canResume) {
                SetScreen(app, smPlaying);
            } else {
                PlayEffect(app, EffectChannel::bonus, kEnterSound);
                NewGame(app.game);
            }
            break;
        case smHelp:
            PlayEffect(app, EffectChannel::bonus, kEnterSound);
            OpenReadme(app);
            break;
        case smQuestion:
            PlayEffect(app, EffectChannel::bonus, kEnterSound);
            NewGame(app.game);
            break;
        case smMessage:
            PlayEffect(app, EffectChannel::bonus, kEnterSound);
            SetScreen(app, smNameEntry);
            break;
        case smNameEntry:
            PlayEffect(app, EffectChannel::bonus, kEnterSound);
            CommitPlayerName(app.game);
            break;
        case smHallOfFame:
            if (s.gameFinished) {
                ShowQuestionScreen(app, kNewGameQuestion, "");
            } else {
                SetScreen(app, smMainMenu);
            }
            // Here the sound follows the switch.
            PlayEffect(app, EffectChannel::bonus, kEnterSound);
            break;
        case smSettings:
            PlayEffect(app, EffectChannel::bonus, kEnterSound);
            ApplySkin(app);
            break;
        default:  // smPaused
            break;
    }
}

void GoBack(Application& app) {
    switch (app.state.screenMode) {
        case smPlaying:
            SetScreen(app, smMainMenu);
            break;
        case smPaused:
            SetScreen(app, smPlaying);
            break;
        case smMainMenu:
            if (app.state.canResume) SetScreen(app, smPlaying);
            break;
        case smHelp:
        case smHallOfFame:
        case smSettings:
            SetScreen(app, smMainMenu);
            break;
        default:  // the question, the message and the name entry wait for their answer
            break;
    }
}

void TogglePause(Application& app) {
    if (app.state.screenMode == smPlaying) {
        SetScreen(app, smPaused);
    } else if (app.state.screenMode == smPaused) {
        SetScreen(app, smPlaying);
    }
}

void ShowHelp(Application& app) {
    const ScreenMode mode = app.state.screenMode;
    if (mode == smPaused || mode == smMessage || mode == smNameEntry) return;
    SetScreen(app, smHelp);
}

// The whole screen is the desktop's, not the game's: it is not kept in the settings (the window's
// own file keeps it for the next run), and every screen goes on as it was, only larger.
void ToggleFullscreen(Application& app) {
    app.window.SetFullscreen(!app.window.Fullscreen());
}

void ToggleSkin(Application& app) {
    if (!app.skinLoaded) return;
    app.settings.useSkin = !app.settings.useSkin;
    app.composition.BoardChanged();
}

bool IsSkinNameCharacter(unsigned char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
           ch == '_';
}

// Tab moves the highlight; the tab character it also types used to end up, unseen, in the name.
bool IsNameCharacter(unsigned char ch) {
    return ch != '\b' && ch != '\t' && ch != '\n' && ch != '\r' && ch != 27;
}

void Append(Application& app, std::string& text, unsigned char ch) {
    text.push_back(static_cast<char>(ch));
    PlayEffect(app, EffectChannel::snake, kTypeSound);
}

}  // namespace

void HandleKeyDown(Application& app, std::uint16_t key, platform::ShiftState shift) {
    if (IsArrow(key)) {
        SteerWith(app.state, key);
        return;
    }
    switch (key) {
        case platform::vkBack:
            DeleteLastCharacter(app);
            break;
        case platform::vkReturn:
            // Alt+Enter is the desktop's way to the whole screen; Enter alone still confirms.
            if (shift.alt) {
                ToggleFullscreen(app);
            } else {
                Confirm(app);
            }
            break;
        case platform::vkEscape:
            GoBack(app);
            break;
        case platform::vkF:
            if (shift.alt) app.settings.showFps = !app.settings.showFps;
            break;
        case platform::vkP:
            TogglePause(app);
            break;
        case platform::vkF1:
            ShowHelp(app);
            break;
        case platform::vkF2:
            SetScreen(app, smSettings);
            break;
        case platform::vkF5:
            ToggleSkin(app);
            break;
        case platform::vkTab:
            MoveFocus(app, shift.shift);
            break;
        case platform::vkSpace:
            // On the name entry a space is part of the name.
            if (app.state.screenMode != smNameEntry) PressFocused(app);
            break;
        case platform::vkOemPlus:
        case platform::vkAdd:
            NudgeFocusedSlider(app, kSliderStep);
            break;
        case platform::vkOemMinus:
        case platform::vkSubtract:
            NudgeFocusedSlider(app, -kSliderStep);
            break;
        case platform::vkF11:
            ToggleFullscreen(app);
            break;
        default:
            break;
    }
}

// Releasing any arrow ends the hurry, on every screen, even while another arrow is held.
void HandleKeyUp(Application& app, std::uint16_t key, platform::ShiftState) {
    if (!IsArrow(key)) return;
    app.state.hurryHold = false;
    app.state.hurry = false;
    app.state.hurryTimer = 0;
}

// The limit is checked before appending, so an 18-byte text takes no more.
void HandleTypedCharacter(Application& app, unsigned char ch) {
    Settings& settings = app.settings;
    const ScreenMode mode = app.state.screenMode;
    if (mode == smNameEntry && settings.playerName.size() < kMostTypedBytes &&
        IsNameCharacter(ch)) {
        Append(app, settings.playerName, ch);
    }
    if (mode == smSettings && settings.skinName.size() < kMostTypedBytes &&
        IsSkinNameCharacter(ch)) {
        Append(app, settings.skinName, ch);
    }
}

}  // namespace lapinor
