#include "sound/Effects.h"

namespace lapinor {

using audio::MediaPlayer;
using audio::PlayerMode;

// A request cuts what the channel was playing; the other channel and the music go on.
void PlayEffect(Sound& sound, std::size_t channel, const platform::GameFolders& folders,
                const std::string& path, std::int32_t volume) {
    // The file is looked for at every request: effects may be added or removed while playing.
    if (!folders.Exists(path)) return;
    MediaPlayer& player = sound.effectPlayers.at(channel);
    if (player.Mode() == PlayerMode::playing) player.Stop();
    if (player.FileName != path) {
        player.FileName = path;
        player.Open(folders);
        // A newly opened file plays at full volume until told otherwise.
        SetEffectVolume(sound, volume);
    } else {
        // The same effect again starts over without reading the file's header again.
        player.Stop();
        player.SeekToStart();
    }
    player.Play();
}

void SetEffectVolume(Sound& sound, std::int32_t volume) {
    for (MediaPlayer& player : sound.effectPlayers) player.SetPlayerVolume(volume);
}

}  // namespace lapinor
