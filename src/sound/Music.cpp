#include "sound/Music.h"

namespace lapinor {
namespace {

using audio::MediaPlayer;
using audio::PlayerMode;

// Each test asks the player afresh: a track may have reached its end since the last one.
bool Is(const MediaPlayer& player, PlayerMode mode) {
    return player.Mode() == mode;
}

void PauseGameMusic(Sound& sound) {
    if (Is(sound.gameMusic, PlayerMode::playing)) sound.gameMusic.PauseToggle();
    if (Is(sound.rageMusic, PlayerMode::playing)) sound.rageMusic.PauseToggle();
}

void PauseMenuMusic(Sound& sound) {
    if (Is(sound.menuMusic, PlayerMode::playing)) sound.menuMusic.PauseToggle();
}

void PlayGameMusic(Sound& sound, bool immortal) {
    MediaPlayer& chosen = immortal ? sound.rageMusic : sound.gameMusic;
    MediaPlayer& other = immortal ? sound.gameMusic : sound.rageMusic;
    if (Is(other, PlayerMode::playing)) other.PauseToggle();
    if (Is(chosen, PlayerMode::paused)) chosen.PauseToggle();
    if (Is(chosen, PlayerMode::stopped)) chosen.Play();
}

void PlayMenuMusic(Sound& sound) {
    if (Is(sound.menuMusic, PlayerMode::paused)) sound.menuMusic.PauseToggle();
    if (Is(sound.menuMusic, PlayerMode::stopped)) sound.menuMusic.Play();
}

struct MusicTrack {
    MediaPlayer Sound::*player;
    const char* file;
};

// In the order they are opened.
constexpr MusicTrack kTracks[] = {{&Sound::gameMusic, "sounds\\ingame.mp3"},
                                  {&Sound::menuMusic, "sounds\\inmenu.mp3"},
                                  {&Sound::rageMusic, "sounds\\inrage.mp3"}};

}  // namespace

void OpenMusic(Sound& sound, const platform::GameFolders& folders) {
    bool loaded = true;
    // Every track that is there is opened, even when another is missing. A track that is there
    // but does not decode counts as there; its player stays silent.
    for (const MusicTrack& track : kTracks) {
        if (folders.Exists(track.file)) {
            (sound.*track.player).FileName = track.file;
            (sound.*track.player).Open(folders);
        } else {
            loaded = false;
        }
    }
    sound.musicLoaded = loaded;
}

void StopMusic(Sound& sound) {
    // The rage track is left alone: the next spell of immortality goes on where it stopped.
    for (MediaPlayer* player : {&sound.gameMusic, &sound.menuMusic}) {
        player->SeekToStart();
        player->Stop();
    }
}

void FollowMusic(Sound& sound, Tune tune, bool immortal) {
    // The game's track first, then the menu's, whatever the tune.
    if (tune == Tune::game) {
        PlayGameMusic(sound, immortal);
    } else {
        PauseGameMusic(sound);
    }
    if (tune == Tune::menu) {
        PlayMenuMusic(sound);
    } else {
        PauseMenuMusic(sound);
    }
}

void SetMusicVolume(Sound& sound, std::int32_t volume) {
    for (MediaPlayer* player : {&sound.gameMusic, &sound.menuMusic, &sound.rageMusic}) {
        player->SetPlayerVolume(volume);
    }
}

}  // namespace lapinor
