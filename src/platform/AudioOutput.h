#pragma once

#include <cstdint>

#include "platform/Mixer.h"

namespace lapinor::platform {

// Frames the device asks for at a time: about 11.6 ms, the longest wait between a player being
// told to play and its first sound leaving the mixer.
constexpr std::int32_t kAudioBufferFrames = 512;

// Where the mixed sound goes. Made after the players and dropped before them.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
};

}  // namespace lapinor::platform
