#include "app/Shell.h"

#include "app/Application.h"
#include "app/Screens.h"
#include "app/Soundtrack.h"
#include "app/WindowMemory.h"
#include "data/HallOfFameFile.h"
#include "data/LevelSet.h"
#include "data/SettingsFile.h"
#include "game/NewGame.h"
#include "game/Ranking.h"
#include "platform/Files.h"
#include "render/Skin.h"
#include "sound/Music.h"

namespace lapinor {
namespace {

constexpr const char* kCaption = "Lapinor v.1.6b";
constexpr const char* kIconPath = "system\\icon.bmp";
constexpr Colour kIconKeyColour = 0x80FF00;
// Desktops show icons of a few dozen pixels; a much larger one is more than X takes in one go
// and ends the program before the window shows.
constexpr platform::PictureBudget kIconBudget{256, 256 * 256};

void LoadWindowIcon(Application& app) {
    platform::Image icon;
    if (!icon.LoadBmp(app.folders.ForReading(kIconPath), kIconBudget)) return;
    icon.transparent = true;
    icon.transparentColour = kIconKeyColour;
    app.window.SetIcon(icon);
}

}  // namespace

void StartUp(Application& app) {
    app.fonts.Prepare();
    app.random.Reseed();
    app.images.FrameImage.SetSize(FrameWidth, FrameHeight);

    LoadSettings(app.settings, app.folders);
    LoadHallOfFame(app.hallOfFame, app.folders);
    app.state.levelCount = ReadLevelCount(app.folders);

    app.skinLoaded = LoadSkin(app.folders, app.settings.skinName, app.images);
    if (!app.skinLoaded) app.settings.useSkin = false;

    SetUpWindow(app);
    const bool fullscreen = SizeWindowAsAsked(app);
    LoadWindowIcon(app);
    app.window.Show();
    // Filled once shown: a hidden window has no screen of its own to fill yet.
    if (fullscreen) app.window.SetFullscreen(true);
    // What the files hold now needs no writing until it changes.
    app.resultsSaved = app.hallOfFame.asRead;
    app.settingsSaved = app.settings;
}

void SetUpWindow(Application& app) {
    app.window.SetClientSize(FrameWidth, FrameHeight);
    app.window.SetCaption(kCaption);
    app.sound.musicLoaded = false;
    ResetBoard(app.game);
    app.drawEnabled = true;
    if (app.settings.firstRun) {
        SetScreen(app, smHelp);
        app.settings.firstRun = false;
    } else {
        SetScreen(app, smMainMenu);
    }
    app.appActive = true;
    // Within bounds before the settings are taken as saved; the tracks take theirs when opened.
    ApplyMusicVolume(app);
    ApplySoundVolume(app);
}

void OpenMusicTracks(Application& app) {
    OpenMusic(app.sound, app.folders);
    ApplyMusicVolume(app);
}

void ApplySkin(Application& app) {
    app.skinLoaded = LoadSkin(app.folders, app.settings.skinName, app.images);
    if (app.skinLoaded) {
        app.settings.useSkin = true;
    } else {
        app.settings.skinName = "default";
        app.settings.useSkin = false;
    }
    app.composition.BoardChanged();
}

void SaveWhatChanged(Application& app) {
    HallOfFame& table = app.hallOfFame;
    // A save that failed is tried again with the next result, or at exit, not at every frame.
    // While a result waits for its name it stands in the table in place of a counted one.
    if (!app.state.resultAwaitingName && HasUnsavedResults(table) &&
        !CountsExactly(table, app.resultsSaved)) {
        app.resultsSaved.assign(table.entries.items.begin(),
                                table.entries.items.begin() + table.entryCount);
        SaveHallOfFame(app.hallOfFame, app.folders, &app.state.resultAwaitingName);
    }
    if (!app.settingsSaveTimer.Enabled()) SaveChangedSettings(app);
}

void SaveChangedSettings(Application& app) {
    if (app.settings == app.settingsSaved) {
        app.settingsSaveTimer.SetEnabled(false);
        return;
    }
    SaveSettings(app.settings, app.folders);
    app.settingsSaved = app.settings;
    app.settingsSaveTimer.SetEnabled(true);
}

void SaveBeforeLosingTheDisplay(Application& app) {
    CountResultAwaitingName(app.game);
    if (HasUnsavedResults(app.hallOfFame))
        SaveHallOfFame(app.hallOfFame, app.folders, &app.state.resultAwaitingName);
    if (app.settings != app.settingsSaved) SaveSettings(app.settings, app.folders);
}

void BlinkCaretAndFollowMusic(Application& app) {
    app.screens.caretVisible = !app.screens.caretVisible;
    UpdateMusic(app);
}

}  // namespace lapinor
