/*
 * Drives the screens' controls from the keyboard, using one table of stops per screen. The
 * highlight itself lives in app.screens.hotItem: these functions read it, and MoveFocus changes it
 * through HighlightItem. PressFocused hands the highlighted item to PressHotItem, and
 * NudgeFocusedSlider writes the volume into the settings and then applies it to the sound. Both
 * find a highlighted slider through FocusedSlider.
 */
#include "app/Focus.h"

#include <algorithm>
#include <span>

#include "app/Application.h"
#include "app/Pointer.h"
#include "app/Soundtrack.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

namespace lapinor {
namespace {

using namespace ui;

bool CanResume(const Application& app) {
    return app.state.canResume;
}
bool MusicOn(const Application& app) {
    return app.settings.musicOn;
}
bool SoundsOn(const Application& app) {
    return app.settings.soundsOn;
}

// An item the highlight stops at; `shownWhile`, when given, says whether it is there now (a
// resume button without a game, a slider of a switched-off channel are passed over).
struct FocusStop {
    HotItem id;
    bool (*shownWhile)(const Application&) = nullptr;
};

// Each screen's items as they are laid out: top to bottom, left to right.
constexpr FocusStop kMainMenuOrder[] = {{hiBack, CanResume}, {hiNewGame}, {hiSettings}, {hiHelp},
                                        {hiHallOfFame},      {hiExit}};
constexpr FocusStop kHelpOrder[] = {{hiOk}, {hiBack}};  // "Readme" stands above "В меню"
constexpr FocusStop kQuestionOrder[] = {{hiOk}, {hiExit}};
constexpr FocusStop kOkOnlyOrder[] = {{hiOk}};
constexpr FocusStop kNameEntryOrder[] = {{hiTextField}, {hiOk}};
constexpr FocusStop kSettingsOrder[] = {
    {hiMusic},
    {hiSounds},
    {hiMusicVolume, MusicOn},
    {hiSoundVolume, SoundsOn},
    {hiUseSkin},
    {hiShowFps},
    {hiTextField},
    {hiTrySkin},
    {hiOk},
};

// Screens without a table, such as the one in play, get an empty span, which makes both moving and
// pressing do nothing there.
std::span<const FocusStop> OrderOf(ScreenMode mode) {
    switch (mode) {
        case smMainMenu:
            return kMainMenuOrder;
        case smHelp:
            return kHelpOrder;
        case smQuestion:
            return kQuestionOrder;
        case smMessage:
        case smHallOfFame:
            return kOkOnlyOrder;
        case smNameEntry:
            return kNameEntryOrder;
        case smSettings:
            return kSettingsOrder;
        default:
            return {};
    }
}

bool Shown(const Application& app, const FocusStop& stop) {
    return stop.shownWhile == nullptr || stop.shownWhile(app);
}

// Pointers to Settings members let the same code serve both channels; a value runs from 0 to 1000.
struct VolumeSlider {
    HotItem id;
    const Slider& slider;
    std::int32_t Settings::*value;
    bool Settings::*channelOn;
    void (*apply)(Application&);
};

const VolumeSlider kVolumeSliders[] = {
    {hiMusicVolume, setMusicVolume, &Settings::musicVolume, &Settings::musicOn, ApplyMusicVolume},
    {hiSoundVolume, setSoundVolume, &Settings::soundVolume, &Settings::soundsOn, ApplySoundVolume},
};

// Null unless the settings screen is up with a volume slider highlighted; the result points into
// the static table, so nobody frees it.
const VolumeSlider* FocusedSlider(const Application& app) {
    if (app.state.screenMode != smSettings) return nullptr;
    for (const VolumeSlider& v : kVolumeSliders) {
        if (v.id == app.screens.hotItem) return &v;
    }
    return nullptr;
}

}  // namespace

void MoveFocus(Application& app, bool backwards) {
    // Sized by the settings table, the longest with nine stops. A longer table for another screen
    // would overrun this array unless its size grows too.
    HotItem shown[std::size(kSettingsOrder)];
    std::size_t count = 0;
    for (const FocusStop& stop : OrderOf(app.state.screenMode)) {
        if (Shown(app, stop)) shown[count++] = stop.id;
    }
    if (count == 0) return;
    const HotItem* at = std::find(shown, shown + count, app.screens.hotItem);
    std::size_t next = 0;
    // The highlight is on none of the stops now shown, so Tab enters at the first and Shift+Tab at
    // the last.
    if (at == shown + count) {
        next = backwards ? count - 1 : 0;
    } else {
        const std::size_t here = static_cast<std::size_t>(at - shown);
        // Adding count before subtracting keeps the unsigned index from wrapping below zero: with
        // five stops, going back from 0 gives (0 + 5 - 1) % 5 = 4, the last.
        next = backwards ? (here + count - 1) % count : (here + 1) % count;
    }
    HighlightItem(app, shown[next]);
}

void PressFocused(Application& app) {
    const HotItem hot = app.screens.hotItem;
    if (hot == hiNone || hot == hiTextField) return;
    const std::span<const FocusStop> order = OrderOf(app.state.screenMode);
    // The highlighted item must be a stop of the current screen, or the press is dropped.
    if (std::none_of(order.begin(), order.end(),
                     [hot](const FocusStop& s) { return s.id == hot; })) {
        return;
    }
    // A slider is pressed where its knob stands, as a click on the knob would.
    std::int32_t x = 0;
    if (const VolumeSlider* v = FocusedSlider(app)) {
        // The 0 to 1000 range must match the clamp in NudgeFocusedSlider, or a press would land
        // away from the stored value.
        x = SliderKnobX(v->slider.rect, 0, app.settings.*(v->value), 1000);
    }
    PressHotItem(app, x);
}

void NudgeFocusedSlider(Application& app, std::int32_t step) {
    const VolumeSlider* v = FocusedSlider(app);
    if (v == nullptr || !(app.settings.*(v->channelOn))) return;
    // A reference, so the clamped result goes straight into the settings before apply runs.
    std::int32_t& value = app.settings.*(v->value);
    // A step past either end stops there: 980 + 50 becomes 1000, and 20 - 50 becomes 0.
    value = std::clamp(value + step, 0, 1000);
    v->apply(app);
}

}  // namespace lapinor
