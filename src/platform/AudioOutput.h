#pragma once

#include <cstdint>

#include "platform/AudioDecoder.h"

namespace lapinor::platform {

// Frames the device asks for at a time: about 11.6 ms, the longest wait between a player being
// told to play and its first sound leaving the mixer.
constexpr std::int32_t kAudioBufferFrames = 512;

// Whatever fills the sound device's buffer; called on the device's thread.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    // Writes `frames` stereo frames at kAudioRate into `stereo`.
    virtual void Render(float* stereo, std::int32_t frames) noexcept = 0;
};

// Where the mixed sound goes. Made after the players and dropped before them.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
};

}  // namespace lapinor::platform
