#pragma once

#include <cstdint>
#include <vector>

#include "platform/AudioOutput.h"

namespace lapinor::platform {

// A device for tests: it plays only when the virtual clock says time has passed, in the same
// buffers a real device asks for, and keeps everything it played for reading.
class HeadlessAudioOutput final : public AudioOutput {
  public:
    explicit HeadlessAudioOutput(AudioSource& source) : source_(source) {}

    // Plays every buffer that starts before `ms` of virtual time.
    void PullUntil(std::int64_t ms);

    // Everything played since the start, interleaved stereo.
    const std::vector<float>& Played() const { return played_; }
    // The loudest sample heard from `fromMs` up to `toMs`, 0 for silence.
    float PeakBetween(std::int64_t fromMs, std::int64_t toMs) const;
    // The left sample heard at `ms`.
    float SampleAt(std::int64_t ms) const;

  private:
    AudioSource& source_;
    std::vector<float> played_;
};

}  // namespace lapinor::platform
