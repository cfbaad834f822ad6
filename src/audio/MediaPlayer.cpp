/*
 * Plays one file at a time by decoding it in short steps into a buffer and adding that buffer,
 * scaled by the gain, to the sound being mixed. The control methods change mode, position and
 * flags under the lock, and MixInto acts on them when the device next asks for sound. Equal read
 * and fill counts mean an empty buffer, so clearing both makes the next mix decode afresh. A
 * volume has to be set after Open, which puts the gain back to full.
 */
#include "audio/MediaPlayer.h"

#include <algorithm>
#include <cmath>

namespace lapinor::audio {

namespace {
constexpr double kVolumeRangeDb = 60.0;
}

// Half way, 500 gives 60 * (0.5 - 1) = -30 dB, a factor of about 0.032; 1000 gives 0 dB, a factor
// of 1.
float LoudnessOf(std::int32_t volume) {
    const std::int32_t v = std::clamp(volume, 0, 1000);
    // The formula alone would give -60 dB here, a factor of 0.001 and not silence.
    if (v == 0) return 0.0f;
    const double db = kVolumeRangeDb * (v / 1000.0 - 1.0);
    return static_cast<float>(std::pow(10.0, db / 20.0));
}

MediaPlayer::MediaPlayer() : ahead_(static_cast<std::size_t>(kDecodeStep) * kAudioChannels) {}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::Open(const GameFolders& folders) {
    // The file is opened and its header read before taking the lock: the device never waits
    // for the disk, and the old file is closed after letting go of it.
    std::unique_ptr<AudioDecoder> fresh = AudioDecoder::Open(folders.ForReading(FileName));
    {
        std::lock_guard lock(mutex_);
        std::swap(decoder_, fresh);
        mode_ = decoder_ ? PlayerMode::stopped : PlayerMode::other;
        atEnd_ = false;
        rewindPending_ = false;
        position_ = 0;
        gain_ = 1.0f;
        // Frames still buffered from the old file must not be heard in the new one.
        aheadRead_ = aheadFrames_ = 0;
        NoteWhetherSounding();
    }
}

void MediaPlayer::Play() {
    {
        std::lock_guard lock(mutex_);
        if (mode_ == PlayerMode::other) return;
        // Set only when mixing runs out of file, so a player stopped midway goes on from its
        // buffered frames.
        if (atEnd_) {
            atEnd_ = false;
            rewindPending_ = true;
            position_ = 0;
            aheadRead_ = aheadFrames_ = 0;
        }
        mode_ = PlayerMode::playing;
        NoteWhetherSounding();
    }
    // After the mode: a device that wakes for this signal finds the player sounding.
    if (starts_) starts_->Signal();
}

void MediaPlayer::Stop() {
    std::lock_guard lock(mutex_);
    if (mode_ == PlayerMode::playing || mode_ == PlayerMode::paused) mode_ = PlayerMode::stopped;
    NoteWhetherSounding();
}

void MediaPlayer::PauseToggle() {
    bool resumed = false;
    {
        std::lock_guard lock(mutex_);
        if (mode_ == PlayerMode::playing) {
            mode_ = PlayerMode::paused;
        } else if (mode_ == PlayerMode::paused) {
            mode_ = PlayerMode::playing;
            resumed = true;
        }
        NoteWhetherSounding();
    }
    if (resumed && starts_) starts_->Signal();
}

void MediaPlayer::SeekToStart() {
    std::lock_guard lock(mutex_);
    if (mode_ == PlayerMode::other) return;
    mode_ = PlayerMode::stopped;
    atEnd_ = false;
    rewindPending_ = true;
    position_ = 0;
    aheadRead_ = aheadFrames_ = 0;
    NoteWhetherSounding();
}

PlayerMode MediaPlayer::Mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

void MediaPlayer::SetPlayerVolume(std::int32_t value) {
    const float gain = LoudnessOf(value);
    std::lock_guard lock(mutex_);
    if (decoder_) gain_ = gain;
}

std::int64_t MediaPlayer::Position() const {
    std::lock_guard lock(mutex_);
    return position_;
}

void MediaPlayer::NoteWhetherSounding() {
    sounding_.store(mode_ == PlayerMode::playing && decoder_ != nullptr);
}

bool MediaPlayer::DecodeStep() {
    // Emptied first, so an end or a failure leaves no old frames to be mixed again.
    aheadRead_ = aheadFrames_ = 0;
    try {
        if (rewindPending_) {
            decoder_->Rewind();
            rewindPending_ = false;
        }
        aheadFrames_ = static_cast<std::size_t>(decoder_->Read(ahead_.data(), kDecodeStep));
    } catch (...) {
        // Nothing may leave the sound thread; a file the decoder cannot go on with falls silent
        // as one that never opened.
        decoder_.reset();
        mode_ = PlayerMode::other;
        NoteWhetherSounding();
        return false;
    }
    return aheadFrames_ > 0;
}

void MediaPlayer::MixInto(float* stereo, std::int32_t frames) noexcept {
    std::lock_guard lock(mutex_);
    if (mode_ != PlayerMode::playing || !decoder_) return;
    auto left = static_cast<std::size_t>(std::max(frames, 0));
    while (left > 0) {
        if (aheadRead_ == aheadFrames_ && !DecodeStep()) {
            // DecodeStep also returns false after a failure, which has already set the mode; only
            // a true end becomes stopped.
            if (mode_ == PlayerMode::other) return;
            mode_ = PlayerMode::stopped;
            atEnd_ = true;
            NoteWhetherSounding();
            return;
        }
        // With an empty buffer and full steps, a request for 1500 frames takes 1024, then 476, and
        // leaves 548 for the next call.
        const std::size_t n = std::min(left, aheadFrames_ - aheadRead_);
        const float* from = ahead_.data() + aheadRead_ * kAudioChannels;
        for (std::size_t i = 0; i < n * kAudioChannels; ++i) stereo[i] += from[i] * gain_;
        stereo += n * kAudioChannels;
        aheadRead_ += n;
        left -= n;
        // Counts frames mixed, not frames decoded ahead.
        position_ += static_cast<std::int64_t>(n);
    }
}

}  // namespace lapinor::audio
