/*
 * Carries the player's sound settings and the current screen through to the sound layer. Volumes
 * are clamped in the settings themselves before they are passed on, so an out-of-range value does
 * not stay there. Music is looked up by screen mode and handed to FollowMusic together with the
 * immortality flag.
 */
#include "app/Soundtrack.h"

#include <algorithm>
#include <iterator>

#include "app/Application.h"
#include "sound/Effects.h"
#include "sound/Music.h"

namespace lapinor {
namespace {

// By screen mode, smPlaying … smSettings.
constexpr Tune kByScreen[] = {
    Tune::game,  // smPlaying
    Tune::none,  // smPaused
    Tune::menu,  // smMainMenu
    Tune::menu,  // smHelp
    Tune::menu,  // smQuestion
    Tune::none,  // smMessage
    Tune::menu,  // smNameEntry
    Tune::menu,  // smHallOfFame
    Tune::menu,  // smSettings
};

}  // namespace

void PlayEffect(Application& app, EffectChannel channel, const std::string& path) {
    if (!app.settings.soundsOn) return;
    app.settings.soundVolume = std::clamp(app.settings.soundVolume, 0, 1000);
    PlayEffect(app.sound, static_cast<std::size_t>(channel), app.folders, path,
               app.settings.soundVolume);
}

void UpdateMusic(Application& app) {
    // SetUpWindow clears musicLoaded before it sets the first screen, so the call made from there
    // ends here.
    if (!app.sound.musicLoaded || !app.settings.musicOn) return;
    // A minimised game is silent.
    Tune tune = Tune::none;
    if (app.appActive) {
        // A mode beyond the table leaves the music as it is instead of reading past the end.
        if (app.state.screenMode >= std::size(kByScreen)) return;
        tune = kByScreen[app.state.screenMode];
    }
    FollowMusic(app.sound, tune, app.state.immortal);
}

void ApplyMusicVolume(Application& app) {
    app.settings.musicVolume = std::clamp(app.settings.musicVolume, 0, 1000);
    SetMusicVolume(app.sound, app.settings.musicVolume);
}

void ApplySoundVolume(Application& app) {
    app.settings.soundVolume = std::clamp(app.settings.soundVolume, 0, 1000);
    SetEffectVolume(app.sound, app.settings.soundVolume);
}

}  // namespace lapinor
