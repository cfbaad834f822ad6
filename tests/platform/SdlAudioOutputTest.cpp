#include "platform/desktop/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/MediaPlayer.h"
#include "audio/Mixer.h"
#include "platform/AudioOutput.h"
#include "support/GameFolder.h"
#include "support/SoundFiles.h"

namespace lapinor::platform {
namespace {

using audio::MediaPlayer;
using audio::Mixer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The mixer, with every buffer it hands the device kept, in order.
class Recorder final : public AudioSource {
  public:
    explicit Recorder(Mixer& mixer) : mixer_(mixer) {}

    void Render(float* stereo, std::int32_t frames) noexcept override {
        mixer_.Render(stereo, frames);
        std::lock_guard lock(mutex_);
        try {
            buffers_.emplace_back(stereo, stereo + frames * kAudioChannels);
        } catch (...) {
            lost_ = true;
        }
    }
    bool Sounding() const noexcept override { return mixer_.Sounding(); }
    SoundStarts* Starts() noexcept override { return mixer_.Starts(); }

    std::size_t Calls() const {
        std::lock_guard lock(mutex_);
        return buffers_.size();
    }
    std::vector<std::vector<float>> Buffers() const {
        std::lock_guard lock(mutex_);
        EXPECT_FALSE(lost_);
        return buffers_;
    }

  private:
    Mixer& mixer_;
    mutable std::mutex mutex_;
    std::vector<std::vector<float>> buffers_;
    bool lost_ = false;
};

// The number of buffers the device had asked for when it stopped asking (none for a good while
// after the last one), or nothing when it is still asking after several seconds.
std::optional<std::size_t> WhenAsleep(const Recorder& recorder) {
    constexpr auto kStill = 400ms;  // some thirty buffers' time
    const auto deadline = Clock::now() + 10s;
    std::size_t calls = recorder.Calls();
    auto since = Clock::now();
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        const std::size_t now = recorder.Calls();
        if (now != calls) {
            calls = now;
            since = Clock::now();
        } else if (Clock::now() - since >= kStill) {
            return calls;
        }
    }
    return std::nullopt;
}

void WaitUntil(MediaPlayer& player, std::int64_t position) {
    const auto deadline = Clock::now() + 10s;
    while (player.Position() < position && Clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
}

float RampAt(std::int64_t n) {
    return static_cast<float>(n + 1) / (1 << 20);
}

// An effect asked for in silence, and music resumed from a pause: the device, asleep meanwhile,
// hands over in its very next buffer the sound's next sample (the first of the effect, the one
// after the pause), and the player hears every sample of it once, in order.
TEST(SdlAudioOutput, AfterASilenceTheDeviceStopsAskingAndWhatWakesItIsHeardWhole) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::GameFolder folder;
    constexpr std::int64_t kFrames = 22050;
    ASSERT_TRUE(testing::WriteSound(folder.Path() / "sounds" / "ramp.wav", testing::Ramp(kFrames),
                                    testing::SoundFormat::wav));
    for (const bool pausedMidway : {false, true}) {
        SCOPED_TRACE(pausedMidway ? "music resumed" : "effect");
        MediaPlayer player;
        player.FileName = "sounds\\ramp.wav";
        player.Open();
        Mixer mixer({&player});
        Recorder recorder(mixer);
        std::string error;
        auto output = SdlAudioOutput::Open(recorder, error);
        ASSERT_TRUE(output) << error;

        std::int64_t from = 0;
        if (pausedMidway) {
            player.Play();
            WaitUntil(player, kFrames / 3);
            player.PauseToggle();
            from = player.Position();
        }
        const std::optional<std::size_t> asleep = WhenAsleep(recorder);
        ASSERT_TRUE(asleep) << "the device went on asking through the silence";
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(recorder.Calls(), *asleep) << "the device woke with nothing to play";

        if (pausedMidway) {
            player.PauseToggle();
        } else {
            player.Play();
        }
        WaitUntil(player, kFrames);
        ASSERT_EQ(player.Position(), kFrames) << "the device did not wake";
        ASSERT_TRUE(WhenAsleep(recorder)) << "the device did not sleep again after the sound";
        output.reset();  // while its thread sleeps

        const std::vector<std::vector<float>> buffers = recorder.Buffers();
        ASSERT_GT(buffers.size(), *asleep);
        EXPECT_EQ(buffers[*asleep][0], RampAt(from));
        std::int64_t next = 0;
        for (const std::vector<float>& buffer : buffers) {
            for (std::size_t i = 0; i < buffer.size(); i += kAudioChannels) {
                if (buffer[i] == 0.0f && buffer[i + 1] == 0.0f) continue;
                ASSERT_EQ(buffer[i], RampAt(next)) << "frame " << next;
                ASSERT_EQ(buffer[i + 1], RampAt(next)) << "frame " << next;
                ++next;
            }
        }
        EXPECT_EQ(next, kFrames);
    }
}

// Music at no volume is music on: the device goes on asking for it, though it hears nothing.
TEST(SdlAudioOutput, WhileAnythingPlaysTheDeviceKeepsAsking) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::GameFolder folder;
    ASSERT_TRUE(testing::WriteSound(folder.Path() / "sounds" / "level.wav",
                                    testing::Level(0.5f, 5 * kAudioRate),
                                    testing::SoundFormat::wav));
    MediaPlayer music;
    music.FileName = "sounds\\level.wav";
    music.Open();
    music.SetPlayerVolume(0);
    music.Play();
    Mixer mixer({&music});
    Recorder recorder(mixer);
    std::string error;
    auto output = SdlAudioOutput::Open(recorder, error);
    ASSERT_TRUE(output) << error;
    std::this_thread::sleep_for(600ms);  // longer than the silence the device sleeps after
    const std::size_t before = recorder.Calls();
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(recorder.Calls(), before);
    music.Stop();
    EXPECT_TRUE(WhenAsleep(recorder));
}

}  // namespace
}  // namespace lapinor::platform
