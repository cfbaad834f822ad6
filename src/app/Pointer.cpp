/*
 * Turns pointer moves and presses into highlights and actions. A move maps the window position
 * onto the frame, looks through the current screen's hot spots and stores the one it finds in
 * `app.screens.hotItem`. A press then acts on that stored item through a table keyed by screen and
 * item, so the highlight must be set first, by a move or by `HighlightItem`. The position of a
 * press matters only to the volume sliders.
 */
#include "app/Pointer.h"

#include <span>

#include "app/Application.h"
#include "app/FramePipeline.h"
#include "app/Readme.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/Soundtrack.h"
#include "game/NewGame.h"
#include "game/Ranking.h"
#include "render/Skin.h"
#include "sound/Music.h"
#include "ui/Widgets.h"

namespace lapinor {
namespace {

using namespace ui;

constexpr const char* kSelectSound = "sounds\\select.mp3";
constexpr const char* kClickSound = "sounds\\click.mp3";
// The game stands still this long when the skin style is switched by the check box.
constexpr std::int32_t kSkinSwitchPause = 100;

// A mode without a case, such as `smPlaying` or `smPaused`, gets an empty span: a pointer move
// there clears the highlight, and a press then does nothing.
std::span<const HotSpot> SpotsOf(ScreenMode mode) {
    switch (mode) {
        case smMainMenu:
            return mainMenuSpots;
        case smHelp:
            return helpSpots;
        case smQuestion:
            return questionSpots;
        case smMessage:
            return messageSpots;
        case smNameEntry:
            return nameEntrySpots;
        case smHallOfFame:
            return hallOfFameSpots;
        case smSettings:
            return settingsSpots;
        default:
            return {};
    }
}

// `x` is in frame units, like the slider's rectangle. The setting is stored first because
// `ApplyMusicVolume` is handed no value of its own.
void SetMusicVolumeAt(Application& app, std::int32_t x) {
    app.settings.musicVolume = SliderValueAt(setMusicVolume.rect, 0, 1000, x);
    ApplyMusicVolume(app);
}

void SetSoundVolumeAt(Application& app, std::int32_t x) {
    app.settings.soundVolume = SliderValueAt(setSoundVolume.rect, 0, 1000, x);
    ApplySoundVolume(app);
}

// What a click on a hot item does on each screen; `x` is the click's place on the frame.
struct ClickAction {
    ScreenMode screen;
    HotItem item;
    void (*act)(Application& app, std::int32_t x);
};

// The same item can mean different things on different screens: `hiBack` resumes the round from
// the main menu but leads from help to the main menu. An item without a row for its screen makes
// the click sound and does nothing else.
constexpr ClickAction kClickActions[] = {
    {smMainMenu, hiBack,
     [](Application& app, std::int32_t) {
         if (app.state.canResume) SetScreen(app, smPlaying);
     }},
    {smMainMenu, hiNewGame, [](Application& app, std::int32_t) { NewGame(app.game); }},
    {smMainMenu, hiSettings, [](Application& app, std::int32_t) { SetScreen(app, smSettings); }},
    {smMainMenu, hiHelp, [](Application& app, std::int32_t) { SetScreen(app, smHelp); }},
    {smMainMenu, hiHallOfFame,
     [](Application& app, std::int32_t) { SetScreen(app, smHallOfFame); }},
    {smMainMenu, hiExit, [](Application& app, std::int32_t) { app.loop.Terminate(); }},
    {smHelp, hiBack, [](Application& app, std::int32_t) { SetScreen(app, smMainMenu); }},
    {smHelp, hiOk, [](Application& app, std::int32_t) { OpenReadme(app); }},
    {smQuestion, hiOk, [](Application& app, std::int32_t) { NewGame(app.game); }},
    {smQuestion, hiExit, [](Application& app, std::int32_t) { app.loop.Terminate(); }},
    {smMessage, hiOk, [](Application& app, std::int32_t) { SetScreen(app, smNameEntry); }},
    {smNameEntry, hiOk, [](Application& app, std::int32_t) { CommitPlayerName(app.game); }},
    {smHallOfFame, hiOk,
     [](Application& app, std::int32_t) {
         if (app.state.gameFinished) {
             ShowQuestionScreen(app, kNewGameQuestion, "");
         } else {
             SetScreen(app, smMainMenu);
         }
     }},
    {smSettings, hiOk, [](Application& app, std::int32_t) { SetScreen(app, smMainMenu); }},
    {smSettings, hiShowFps,
     [](Application& app, std::int32_t) { app.settings.showFps = !app.settings.showFps; }},
    {smSettings, hiTrySkin, [](Application& app, std::int32_t) { ApplySkin(app); }},
    {smSettings, hiUseSkin,
     [](Application& app, std::int32_t) {
         if (!app.skinLoaded) return;
         app.settings.useSkin = !app.settings.useSkin;
         // The old game paused here before redrawing the board; players know the little halt.
         app.window.Sleep(kSkinSwitchPause);
         // Without this the next frame would redraw only the rows painted over last time, leaving
         // the old look on the rest of the board.
         app.composition.BoardChanged();
     }},
    {smSettings, hiMusic,
     [](Application& app, std::int32_t) {
         if (!app.sound.musicLoaded) return;
         app.settings.musicOn = !app.settings.musicOn;
         // The flag is already flipped here, so this branch follows the new state.
         if (app.settings.musicOn) {
             UpdateMusic(app);
         } else {
             StopMusic(app.sound);
         }
     }},
    {smSettings, hiSounds,
     [](Application& app, std::int32_t) { app.settings.soundsOn = !app.settings.soundsOn; }},
    {smSettings, hiMusicVolume,
     [](Application& app, std::int32_t x) {
         if (app.settings.musicOn) SetMusicVolumeAt(app, x);
     }},
    {smSettings, hiSoundVolume,
     [](Application& app, std::int32_t x) {
         if (app.settings.soundsOn) SetSoundVolumeAt(app, x);
     }},
};

}  // namespace

// All four edges count as inside: with `left` 10 and `Right()` 20, both 10 and 20 hit.
bool PointInRect(std::int32_t x, std::int32_t y, const LayoutRect& rect) {
    return rect.left <= x && x <= rect.Right() && rect.top <= y && y <= rect.Bottom();
}

void HandlePointerMove(Application& app, platform::ShiftState shift, std::int32_t x,
                       std::int32_t y) {
    ScreenState& s = app.screens;
    s.previousHotItem = s.hotItem;
    s.hotItem = hiNone;
    // Hot spots are laid out on the 601 x 401 frame. In a 1202 x 802 window the scale is 2 and
    // there are no bars, so a pointer at x 600 is tested at 300.
    DesignPoint p = ToDesign(app.letterbox, x, y);
    // The loop doesn't stop at a hit, so where spots overlap the later one wins. A spot tied to a
    // setting is skipped while that setting is off.
    for (const HotSpot& spot : SpotsOf(app.state.screenMode)) {
        if (spot.onlyWhile != nullptr && !(app.settings.*spot.onlyWhile)) continue;
        if (PointInRect(p.x, p.y, spot.rect)) s.hotItem = spot.id;
    }

    // Dragging works through moves with the left button held, and only while the pointer is over
    // the slider, since the hot item was just found anew.
    if (app.state.screenMode == smSettings && shift.left) {
        if (s.hotItem == hiMusicVolume) SetMusicVolumeAt(app, p.x);
        if (s.hotItem == hiSoundVolume) SetSoundVolumeAt(app, p.x);
    }

    // Sounds on entering an item, not on staying over it or leaving for empty space.
    if (s.hotItem != s.previousHotItem && s.hotItem != hiNone)
        PlayEffect(app, EffectChannel::snake, kSelectSound);
}

void HandlePointerPress(Application& app, platform::MouseButton, platform::ShiftState,
                        std::int32_t x, std::int32_t y) {
    PressHotItem(app, ToDesign(app.letterbox, x, y).x);
}

void PressHotItem(Application& app, std::int32_t x) {
    ScreenState& s = app.screens;
    if (s.hotItem == hiNone) return;
    // Before the action: switching the effects off still clicks, switching them on does not.
    PlayEffect(app, EffectChannel::snake, kClickSound);
    for (const ClickAction& action : kClickActions) {
        if (action.screen == app.state.screenMode && action.item == s.hotItem) {
            action.act(app, x);
            // Returning at once matters because the action may have switched screens: OK on
            // `smMessage` opens `smNameEntry`, whose own `hiOk` row comes next and could otherwise
            // commit the name in the same press.
            return;
        }
    }
}

// Sets the highlight without a position; the next pointer move replaces it with whatever lies
// under the pointer.
void HighlightItem(Application& app, HotItem item) {
    ScreenState& s = app.screens;
    s.previousHotItem = s.hotItem;
    s.hotItem = item;
    if (s.hotItem != s.previousHotItem && s.hotItem != hiNone)
        PlayEffect(app, EffectChannel::snake, kSelectSound);
}

}  // namespace lapinor
