#include "sound/Music.h"

#include <algorithm>

#include "app/Application.h"

namespace lapinor {

// There are no players to open the tracks with yet, so the game runs without music.
void OpenMusic(Application& app) {
    app.state.musicLoaded = false;
}

void StopMusic(Application&) {}

void UpdateMusic(Application&) {}

void ApplyMusicVolume(Application& app) {
    app.settings.musicVolume = std::clamp(app.settings.musicVolume, 0, 1000);
}

void ApplySoundVolume(Application& app) {
    app.settings.soundVolume = std::clamp(app.settings.soundVolume, 0, 1000);
}

}  // namespace lapinor
