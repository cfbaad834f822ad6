#include "platform/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lapinor::platform {
namespace {

constexpr int kFewestChannels = 1;
constexpr int kMostChannels = 8;
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;

}  // namespace

std::unique_ptr<AudioDecoder> AudioDecoder::Open(const std::string& nativePath) {
    std::unique_ptr<SoundStream> file = OpenSoundStream(nativePath);
    if (!file) return nullptr;
    // A header's word is all there is to size the decoding buffers by, and they are sized on the
    // sound thread; a sound outside what any real recording uses is refused here, on the game's.
    if (file->Channels() < kFewestChannels || file->Channels() > kMostChannels ||
        file->Rate() < kLowestRate || file->Rate() > kHighestRate) {
        return nullptr;
    }
    return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(file)));
}

AudioDecoder::AudioDecoder(std::unique_ptr<SoundStream> file)
    : file_(std::move(file)), channels_(file_->Channels()), rate_(file_->Rate()) {}

AudioDecoder::~AudioDecoder() = default;

void AudioDecoder::Rewind() {
    file_->Rewind();
    sourceFrames_ = 0;
    phase_ = 0;
    ended_ = false;
}

bool AudioDecoder::ReadSource(std::int32_t frames) {
    if (ended_ || frames <= 0) return false;
    raw_.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_));
    const std::int64_t got = file_->ReadFrames(raw_.data(), frames);
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    const auto count = static_cast<std::size_t>(got);
    source_.resize((sourceFrames_ + count) * 2);
    float* out = source_.data() + sourceFrames_ * 2;
    const auto stride = static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i < count; ++i) {
        const float* in = raw_.data() + i * stride;
        out[2 * i] = in[0];
        out[2 * i + 1] = channels_ > 1 ? in[1] : in[0];
    }
    sourceFrames_ += count;
    return true;
}

std::int32_t AudioDecoder::Read(float* stereo, std::int32_t frames) {
    if (frames <= 0) return 0;
    if (rate_ == kAudioRate) {
        sourceFrames_ = 0;
        if (!ReadSource(frames)) return 0;
        std::copy_n(source_.data(), sourceFrames_ * 2, stereo);
        const auto produced = static_cast<std::int32_t>(sourceFrames_);
        sourceFrames_ = 0;
        return produced;
    }
    // Another rate: each output frame lies between two source frames and takes from both.
    const double step = static_cast<double>(rate_) / kAudioRate;
    const auto wanted = static_cast<std::int32_t>(std::ceil(frames * step)) + 2;
    std::int32_t produced = 0;
    while (produced < frames) {
        auto index = static_cast<std::size_t>(phase_);
        if (index + 1 >= sourceFrames_) {
            // Keep the last frame (the left neighbour) and read on.
            const std::size_t keep = std::min(index, sourceFrames_);
            source_.erase(source_.begin(), source_.begin() + static_cast<std::ptrdiff_t>(keep * 2));
            sourceFrames_ -= keep;
            phase_ -= static_cast<double>(keep);
            index -= keep;
            if (!ReadSource(wanted)) {
                // The file's last frame is played as it is, then the sound ends.
                if (index < sourceFrames_ && index + 1 == sourceFrames_ &&
                    phase_ == static_cast<double>(index)) {
                    stereo[2 * produced] = source_[2 * index];
                    stereo[2 * produced + 1] = source_[2 * index + 1];
                    ++produced;
                    phase_ += step;
                }
                break;
            }
            continue;
        }
        const auto t = static_cast<float>(phase_ - static_cast<double>(index));
        for (std::size_t c = 0; c < 2; ++c) {
            const float a = source_[2 * index + c];
            const float b = source_[2 * index + 2 + c];
            stereo[2 * produced + static_cast<std::int32_t>(c)] = a + (b - a) * t;
        }
        ++produced;
        phase_ += step;
    }
    return produced;
}

}  // namespace lapinor::platform
