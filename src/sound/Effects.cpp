#include "sound/Effects.h"

#include "app/Application.h"
#include "sound/Music.h"

namespace lapinor {
namespace {

using platform::MediaPlayer;
using platform::PlayerMode;

// A request cuts what the channel was playing; the other channel and the music go on.
void PlayOn(Application& app, MediaPlayer& channel, const std::string& path) {
    // The file is looked for at every request: effects may be added or removed while playing.
    if (!app.settings.soundsOn || !app.folders.Exists(path)) return;
    if (channel.Mode() == PlayerMode::playing) channel.Stop();
    if (channel.FileName != path) {
        channel.FileName = path;
        channel.Open(app.folders);
        // A newly opened file plays at full volume until told otherwise.
        ApplySoundVolume(app);
    } else {
        // The same effect again starts over without reading the file's header again.
        channel.Stop();
        channel.SeekToStart();
    }
    channel.Play();
}

}  // namespace

void PlaySound1(Application& app, const std::string& path) {
    PlayOn(app, app.snd1player, path);
}

void PlaySound2(Application& app, const std::string& path) {
    PlayOn(app, app.snd2player, path);
}

}  // namespace lapinor
