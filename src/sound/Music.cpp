#include "sound/Music.h"

#include <algorithm>
#include <iterator>

#include "app/Application.h"
#include "platform/Files.h"

namespace lapinor {
namespace {

using platform::MediaPlayer;
using platform::PlayerMode;

// Each test asks the player afresh: a track may have reached its end since the last one.
bool Is(const MediaPlayer& player, PlayerMode mode) {
    return player.Mode() == mode;
}

void PauseGameMusic(Application& app) {
    if (Is(app.gamemp3, PlayerMode::playing)) app.gamemp3.PauseToggle();
    if (Is(app.ragemp3, PlayerMode::playing)) app.ragemp3.PauseToggle();
}

void PauseMenuMusic(Application& app) {
    if (Is(app.menump3, PlayerMode::playing)) app.menump3.PauseToggle();
}

void PlayGameMusic(Application& app) {
    MediaPlayer& chosen = app.state.immortal ? app.ragemp3 : app.gamemp3;
    MediaPlayer& other = app.state.immortal ? app.gamemp3 : app.ragemp3;
    if (Is(other, PlayerMode::playing)) other.PauseToggle();
    if (Is(chosen, PlayerMode::paused)) chosen.PauseToggle();
    if (Is(chosen, PlayerMode::stopped)) chosen.Play();
}

void PlayMenuMusic(Application& app) {
    if (Is(app.menump3, PlayerMode::paused)) app.menump3.PauseToggle();
    if (Is(app.menump3, PlayerMode::stopped)) app.menump3.Play();
}

// What the game and the menu tracks do, always in this order.
struct MusicChoice {
    void (*game)(Application&);
    void (*menu)(Application&);
};

constexpr MusicChoice kMinimised = {PauseGameMusic, PauseMenuMusic};

// By screen mode, smPlaying … smSettings.
constexpr MusicChoice kByScreen[] = {
    {PlayGameMusic, PauseMenuMusic},   // smPlaying
    {PauseGameMusic, PauseMenuMusic},  // smPaused
    {PauseGameMusic, PlayMenuMusic},   // smMainMenu
    {PauseGameMusic, PlayMenuMusic},   // smHelp
    {PauseGameMusic, PlayMenuMusic},   // smQuestion
    {PauseGameMusic, PauseMenuMusic},  // smMessage
    {PauseGameMusic, PlayMenuMusic},   // smNameEntry
    {PauseGameMusic, PlayMenuMusic},   // smHallOfFame
    {PauseGameMusic, PlayMenuMusic},   // smSettings
};

struct MusicTrack {
    MediaPlayer Application::*player;
    const char* file;
};

// In the order they are opened.
constexpr MusicTrack kTracks[] = {{&Application::gamemp3, "sounds\\ingame.mp3"},
                                  {&Application::menump3, "sounds\\inmenu.mp3"},
                                  {&Application::ragemp3, "sounds\\inrage.mp3"}};

}  // namespace

void OpenMusic(Application& app) {
    bool loaded = true;
    // Every track that is there is opened, even when another is missing. A track that is there
    // but does not decode counts as there; its player stays silent.
    for (const MusicTrack& track : kTracks) {
        if (app.folders.Exists(track.file)) {
            (app.*track.player).FileName = track.file;
            (app.*track.player).Open(app.folders);
        } else {
            loaded = false;
        }
    }
    app.state.musicLoaded = loaded;
}

void StopMusic(Application& app) {
    // The rage track is left alone: the next spell of immortality goes on where it stopped.
    for (MediaPlayer* player : {&app.gamemp3, &app.menump3}) {
        player->SeekToStart();
        player->Stop();
    }
}

void UpdateMusic(Application& app) {
    if (!app.state.musicLoaded || !app.settings.musicOn) return;
    MusicChoice choice = kMinimised;
    if (app.state.appActive) {
        if (app.state.screenMode >= std::size(kByScreen)) return;
        choice = kByScreen[app.state.screenMode];
    }
    choice.game(app);
    choice.menu(app);
}

void ApplyMusicVolume(Application& app) {
    app.settings.musicVolume = std::clamp(app.settings.musicVolume, 0, 1000);
    for (MediaPlayer* player : {&app.gamemp3, &app.menump3, &app.ragemp3}) {
        player->SetPlayerVolume(app.settings.musicVolume);
    }
}

void ApplySoundVolume(Application& app) {
    app.settings.soundVolume = std::clamp(app.settings.soundVolume, 0, 1000);
    for (MediaPlayer* player : {&app.snd1player, &app.snd2player}) {
        player->SetPlayerVolume(app.settings.soundVolume);
    }
}

}  // namespace lapinor
