#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace lapinor::platform {

// What the sound device plays: 44.1 kHz, two channels of 32-bit float samples, interleaved.
constexpr std::int32_t kAudioRate = 44100;
constexpr std::int32_t kAudioChannels = 2;

// Reads an MP3 or WAV file a little at a time and hands it out as stereo frames at the device's
// rate, so a whole track never sits decoded in memory. Any number of channels and any rate come
// in; mono is doubled, channels past the second are dropped, other rates are resampled linearly.
class AudioDecoder {
  public:
    // Nothing when the file cannot be opened, is not a sound libsndfile knows, or claims more
    // than 8 channels or a rate outside 8 000 … 192 000 Hz.
    static std::unique_ptr<AudioDecoder> Open(const std::string& nativePath);
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Writes up to `frames` stereo frames; fewer only at the end of the file, 0 once past it.
    // One call reads at most about `frames` frames of the file: this is the decoding step.
    std::int32_t Read(float* stereo, std::int32_t frames);
    // Back to the first frame.
    void Rewind();

  private:
    explicit AudioDecoder(int fd) : fd_(fd) {}
    // Appends up to `frames` frames of the file, as stereo, to `source_`; false at its end.
    bool ReadSource(std::int32_t frames);

    int fd_;
    sf_private_tag* file_ = nullptr;
    std::int32_t channels_ = 0;
    std::int32_t rate_ = 0;
    std::vector<float> raw_;     // one read of the file, in its own channel layout
    std::vector<float> source_;  // stereo frames at the file's rate not yet used up
    std::size_t sourceFrames_ = 0;
    double phase_ = 0;  // position of the next output frame within `source_`, in source frames
    bool ended_ = false;
};

}  // namespace lapinor::platform
