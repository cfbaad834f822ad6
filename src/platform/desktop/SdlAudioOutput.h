#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioOutput.h"

namespace lapinor::platform {

// The computer's sound device through SDL; it pulls the source on SDL's audio thread. After a
// quarter of a second in which the source had nothing to play, that thread sleeps inside the
// device's call until the source signals a start: SDL goes on waking its thread for every buffer
// of a paused device, and closing one waits out two buffers of draining, while a call that has
// not returned costs nothing and hands over the first buffer of the new sound the moment it
// starts. The sleeping call holds SDL's lock of the device: nothing here pauses or locks it, the
// closing wakes it first, and SDL's own notice of an unplugged device waits for the next sound.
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
    // The device's thread: the next `frames` frames into `stereo`.
    void Fill(float* stereo, std::int32_t frames) noexcept;
    // The device's thread: returns once the source may sound again, or the output is closing.
    void SleepUntilSound() noexcept;

    AudioSource& source_;
    std::uint32_t device_ = 0;
    // Frames handed over since the source last said it was sounding; the device's thread only.
    std::int32_t quietFrames_ = 0;
    std::atomic<bool> closing_{false};
};

}  // namespace lapinor::platform
