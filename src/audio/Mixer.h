#pragma once

#include <cstdint>
#include <vector>

#include "audio/MediaPlayer.h"
#include "platform/AudioOutput.h"

namespace lapinor::audio {

using platform::AudioSource;

// All players at once, each at its own volume. The list of players is fixed when the mixer is
// made; every player guards its own state, so the mixer itself keeps nothing that changes.
class Mixer final : public AudioSource {
  public:
    explicit Mixer(std::vector<MediaPlayer*> players) : players_(std::move(players)) {}

    void Render(float* stereo, std::int32_t frames) noexcept override;

  private:
    const std::vector<MediaPlayer*> players_;
};

}  // namespace lapinor::audio
