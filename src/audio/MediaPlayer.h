#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AudioDecoder.h"
#include "platform/AudioOutput.h"
#include "platform/GameFolders.h"

namespace lapinor::audio {

using platform::kAudioChannels;

using platform::AudioDecoder;
using platform::GameFolders;
using platform::SoundStarts;

// What a player is doing. `other` is a player with nothing (playable) open.
enum class PlayerMode : std::uint8_t { other, stopped, playing, paused };

// Loudness of a volume of 0 … 1000: an even number of decibels per step of the slider over the
// top 60 dB, and silence at 0.
float LoudnessOf(std::int32_t volume);

// One playback channel: a file, a position in it, a mode and a volume. The game thread calls the
// operations; the sound device's thread calls MixInto. Both meet under the player's own lock,
// which the game side holds only to flip a few fields (a newly opened file is read outside it),
// and the device side for at most a couple of decoding steps.
class MediaPlayer {
  public:
    // Frames decoded in one go on the device's thread: about 23 ms of sound.
    static constexpr std::int32_t kDecodeStep = 1024;

    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // The game's name of the file to open ("sounds\\eat.mp3"); read and written by the game only.
    std::string FileName;

    // Closes what was open, then opens FileName, looked up in `folders`: stopped at its start, at
    // full volume. A file that is missing or cannot be decoded leaves the player with nothing
    // open (mode `other`), silent, and the game carries on.
    void Open(const GameFolders& folders = GameFolders());
    // Plays on from the position, first going back to the start when it is at the end. Returns
    // at once; at the end of the file the player becomes stopped there.
    void Play();
    // Stopped, keeping the position.
    void Stop();
    // Playing becomes paused and paused playing; nothing otherwise.
    void PauseToggle();
    // The position goes back to the start; a playing or paused player is left stopped there.
    void SeekToStart();
    PlayerMode Mode() const;
    // 0 … 1000 for the file open now; nothing when nothing is open.
    void SetPlayerVolume(std::int32_t value);

    // Frames at the device's rate from the start of the file to what is heard next.
    std::int64_t Position() const;

    // Whether MixInto adds anything now: playing, with a file open. Any thread, no lock taken.
    bool Sounding() const noexcept { return sounding_.load(); }
    // Where Play and PauseToggle signal that this player starts to sound; set once, before any
    // thread plays.
    void SignalStartsTo(SoundStarts* starts) { starts_ = starts; }

    // The device's thread: adds this player's next `frames` stereo frames into `stereo`.
    void MixInto(float* stereo, std::int32_t frames) noexcept;

  private:
    // Refills `ahead_` by one decoding step; false at the end of the file.
    bool DecodeStep();
    // Called under the lock after every change of mode or file.
    void NoteWhetherSounding();

    mutable std::mutex mutex_;
    std::unique_ptr<AudioDecoder> decoder_;
    PlayerMode mode_ = PlayerMode::other;
    bool atEnd_ = false;
    // SeekToStart only marks the rewind; the decoder goes back at the next decoding step, so a
    // burst of restarts (one per body segment of a long snake) costs the game almost nothing.
    bool rewindPending_ = false;
    std::int64_t position_ = 0;
    float gain_ = 1.0f;
    std::vector<float> ahead_;  // decoded, not yet heard
    std::size_t aheadRead_ = 0;
    std::size_t aheadFrames_ = 0;
    // The lock-free copy of "playing with a file open" that the device asks after every buffer.
    std::atomic<bool> sounding_{false};
    SoundStarts* starts_ = nullptr;
};

}  // namespace lapinor::audio
