#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// The computer's sound device through SDL; it pulls the source on SDL's audio thread.
class SdlAudioOutput final : public AudioOutput {
  public:
    // Nothing, with the reason, when there is no sound device; the game then runs silent.
    static std::unique_ptr<SdlAudioOutput> Open(AudioSource& source, std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  private:
    SdlAudioOutput(AudioSource& source) : source_(source) {}
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    AudioSource& source_;
    std::uint32_t device_ = 0;
};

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
