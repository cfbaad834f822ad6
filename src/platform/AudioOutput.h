#pragma once

#include <atomic>
#include <cstdint>

#include "platform/AudioDecoder.h"

namespace lapinor::platform {

// Frames the device asks for at a time: about 11.6 ms, the longest wait between a player being
// told to play and its first sound leaving the mixer while the device is running.
constexpr std::int32_t kAudioBufferFrames = 512;

// Silence long enough for an output to stop asking for sound: short enough that a menu without
// music costs nothing within a moment, long enough that the effects of a game being played, a
// step apart, keep it asking. Whatever was audible has left the device's buffers long before.
constexpr std::int32_t kQuietFramesBeforeSleep = kAudioRate / 4;

// Counts the times sound starts, so that a device with nothing to play can sleep until the next
// one instead of waking for every buffer of silence: the game's thread signals each start, the
// device's thread waits. Neither takes a lock.
class SoundStarts {
  public:
    std::uint32_t Count() const noexcept { return count_.load(); }
    // Returns once the count is no longer `seen` (at once when it already is not).
    void WaitPast(std::uint32_t seen) const noexcept { count_.wait(seen); }
    // Something starts to sound, or a waiting device is to stop waiting: every waiter wakes.
    void Signal() noexcept {
        count_.fetch_add(1);
        count_.notify_all();
    }

  private:
    std::atomic<std::uint32_t> count_{0};
};

// Whatever fills the sound device's buffer; called on the device's thread.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    // Writes `frames` stereo frames at kAudioRate into `stereo`.
    virtual void Render(float* stereo, std::int32_t frames) noexcept = 0;
    // Whether the next Render may hold anything but silence; answered on any thread without a
    // lock. A source that cannot tell always says yes, and its device never sleeps.
    virtual bool Sounding() const noexcept { return true; }
    // Where the source signals that it starts to sound; none for a source that never goes quiet.
    virtual SoundStarts* Starts() noexcept { return nullptr; }
};

// Where the mixed sound goes. Made after the players and dropped before them.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
};

}  // namespace lapinor::platform
