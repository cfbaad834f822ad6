#pragma once

#include <cstdint>
#include <vector>

#include "platform/MediaPlayer.h"

namespace lapinor::platform {

// Whatever fills the sound device's buffer; called on the device's thread.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    // Writes `frames` stereo frames at kAudioRate into `stereo`.
    virtual void Render(float* stereo, std::int32_t frames) noexcept = 0;
};

// All players at once, each at its own volume. The list of players is fixed when the mixer is
// made; every player guards its own state, so the mixer itself keeps nothing that changes.
class Mixer final : public AudioSource {
  public:
    explicit Mixer(std::vector<MediaPlayer*> players) : players_(std::move(players)) {}

    void Render(float* stereo, std::int32_t frames) noexcept override;

  private:
    const std::vector<MediaPlayer*> players_;
};

}  // namespace lapinor::platform
