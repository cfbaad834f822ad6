/*
 * Turns virtual time into rendered sound that tests can measure. PullUntil appends whole buffers
 * to one interleaved history, and the two readers look times up in it through the same conversion,
 * so they hear only what was pulled first.
 */
#include <algorithm>
#include <cmath>

#include "platform/AudioOutput.h"
#include "platform/headless/HeadlessAudioOutput.h"

namespace lapinor::platform {
namespace {

std::size_t FrameAt(std::int64_t ms) {
    // Multiplying before dividing keeps the fraction until the end: at a rate of 44100, 15 ms
    // gives 661.
    return static_cast<std::size_t>(std::max<std::int64_t>(ms, 0) * kAudioRate / 1000);
}

}  // namespace

void HeadlessAudioOutput::PullUntil(std::int64_t ms) {
    const std::size_t due = FrameAt(ms);
    const std::size_t block = static_cast<std::size_t>(kAudioBufferFrames) * kAudioChannels;
    while (played_.size() / kAudioChannels < due) {
        played_.resize(played_.size() + block);
        // The pointer is taken after the resize, which may move the storage.
        source_.Render(played_.data() + played_.size() - block, kAudioBufferFrames);
    }
}

float HeadlessAudioOutput::PeakBetween(std::int64_t fromMs, std::int64_t toMs) const {
    const std::size_t from = std::min(FrameAt(fromMs) * kAudioChannels, played_.size());
    const std::size_t to = std::min(FrameAt(toMs) * kAudioChannels, played_.size());
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(played_[i]));
    return peak;
}

float HeadlessAudioOutput::SampleAt(std::int64_t ms) const {
    const std::size_t i = FrameAt(ms) * kAudioChannels;
    return i < played_.size() ? played_[i] : 0.0f;
}

}  // namespace lapinor::platform
