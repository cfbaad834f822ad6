#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lapinor::platform {

// What the sound device plays: 44.1 kHz, two channels of 32-bit float samples, interleaved.
constexpr std::int32_t kAudioRate = 44100;
constexpr std::int32_t kAudioChannels = 2;

// A sound file read a little at a time in its own channel layout and rate: the back end's own
// decoder (libsndfile on the desktop, the browser's in a web page).
class SoundStream {
  public:
    virtual ~SoundStream() = default;
    virtual std::int32_t Channels() const = 0;
    virtual std::int32_t Rate() const = 0;
    // Reads up to `frames` frames into `samples` (Channels() samples a frame); 0 at the end.
    virtual std::int64_t ReadFrames(float* samples, std::int32_t frames) = 0;
    // Back to the first frame.
    virtual void Rewind() = 0;
};

// Opens the sound file at `nativePath` with the back end's decoder; nothing when it cannot be
// opened or is not a sound the decoder knows.
std::unique_ptr<SoundStream> OpenSoundStream(const std::string& nativePath);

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
    explicit AudioDecoder(std::unique_ptr<SoundStream> file);
    // Appends up to `frames` frames of the file, as stereo, to `source_`; false at its end.
    bool ReadSource(std::int32_t frames);

    std::unique_ptr<SoundStream> file_;
    std::int32_t channels_ = 0;
    std::int32_t rate_ = 0;
    std::vector<float> raw_;     // one read of the file, in its own channel layout
    std::vector<float> source_;  // stereo frames at the file's rate not yet used up
    std::size_t sourceFrames_ = 0;
    double phase_ = 0;  // position of the next output frame within `source_`, in source frames
    bool ended_ = false;
};

}  // namespace lapinor::platform
