#pragma once

#include <cstdint>
#include <vector>

#include "audio/MediaPlayer.h"
#include "platform/AudioOutput.h"

namespace lapinor::audio {

using platform::AudioSource;

// All players at once, each at its own volume. The list of players is fixed when the mixer is
// made; every player guards its own state, so the mixer itself keeps nothing that changes but the
// count of starts its players signal.
class Mixer final : public AudioSource {
  public:
    explicit Mixer(std::vector<MediaPlayer*> players);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    void Render(float* stereo, std::int32_t frames) noexcept override;
    // True while any player plays: the mixer is what tells the device whether there is sound.
    bool Sounding() const noexcept override;
    SoundStarts* Starts() noexcept override { return &starts_; }

  private:
    const std::vector<MediaPlayer*> players_;
    SoundStarts starts_;
};

}  // namespace lapinor::audio
