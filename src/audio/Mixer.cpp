#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lapinor::audio {

Mixer::Mixer(std::vector<MediaPlayer*> players) : players_(std::move(players)) {
    for (MediaPlayer* player : players_) player->SignalStartsTo(&starts_);
}

bool Mixer::Sounding() const noexcept {
    return std::any_of(players_.begin(), players_.end(),
                       [](const MediaPlayer* player) { return player->Sounding(); });
}

void Mixer::Render(float* stereo, std::int32_t frames) noexcept {
    const auto samples = static_cast<std::size_t>(std::max(frames, 0)) * kAudioChannels;
    std::fill_n(stereo, samples, 0.0f);
    for (MediaPlayer* player : players_) player->MixInto(stereo, frames);
    // Five loud sounds together would wrap around in the device; they are held at full scale.
    // A file can hold samples that are no numbers at all, which the device must never get.
    for (std::size_t i = 0; i < samples; ++i) {
        const float v = stereo[i];
        stereo[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
}

}  // namespace lapinor::audio
