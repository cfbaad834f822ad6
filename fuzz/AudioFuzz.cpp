// Any file under a sound's name, played the way the game plays its effects: opened and started
// on the game's side, mixed a buffer at a time on the sound device's side, restarted part way
// through. Whatever the file holds, the device only ever gets numbers within full scale.

#include <cmath>
#include <vector>

#include "Harness.h"
#include "audio/MediaPlayer.h"
#include "audio/Mixer.h"

namespace lapinor::fuzz {
namespace {

// An odd size, so buffers and decoding steps fall out of step.
constexpr std::int32_t kBufferFrames = 700;
// About a second of sound before the restart and half a second after: enough to pass several
// decoding steps and the end of a short file, while a long track costs no more than that.
constexpr int kBuffersBeforeRestart = 64;
constexpr int kBuffersAfterRestart = 32;

// Pulls buffers while the player plays, checking every sample the device would get.
void PullBuffers(audio::Mixer& mixer, const audio::MediaPlayer& player, int most) {
    std::vector<float> buffer(static_cast<std::size_t>(kBufferFrames) * platform::kAudioChannels);
    for (int i = 0; i < most && player.Mode() == audio::PlayerMode::playing; ++i) {
        mixer.Render(buffer.data(), kBufferFrames);
        for (float sample : buffer) {
            Require(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f,
                    "every mixed sample is a number within full scale");
        }
    }
}

}  // namespace
}  // namespace lapinor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor::fuzz;
    FreshGameFolder();
    WriteGameFile("sounds/eat.mp3", AsText(data, size));
    lapinor::audio::MediaPlayer player;
    lapinor::audio::Mixer mixer({&player});

    OpenedPaths opened;
    player.FileName = "sounds\\eat.mp3";
    player.Open();
    player.SetPlayerVolume(1000);
    player.Play();
    PullBuffers(mixer, player, kBuffersBeforeRestart);
    player.SeekToStart();
    player.Play();
    PullBuffers(mixer, player, kBuffersAfterRestart);
    RequireInsideGameFolder(opened);
    return 0;
}
