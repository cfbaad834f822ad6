/*
 * Checks a media player against real sound files written into a temporary game folder, first
 * alone, then through a mixer, then through a headless device. Each test writes its files, opens
 * them by a backslash path under "sounds", and pulls frames by hand, so time passes only when
 * frames are asked for. The ramp file gives every frame a value of its own, which lets a single
 * sample tell the exact position in the file. Samples come interleaved in stereo, so frame n has
 * its left sample at index 2 * n and its right one just after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "audio/MediaPlayer.h"
#include "audio/Mixer.h"
#include "platform/AudioOutput.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "support/SoundFiles.h"
#include "support/TestGame.h"

namespace lapinor::audio {
namespace {

using platform::HeadlessAudioOutput;
using platform::kAudioBufferFrames;
using testing::GameFolder;
using testing::Level;
using testing::Ramp;
using testing::SoundFormat;
using testing::Tone;
using testing::WriteSound;

// The sample of a ramp file at frame n.
float RampAt(std::int64_t n) {
    // The + 1 keeps frame 0 apart from silence: it is 1/1048576, not 0. Dividing by a power of two
    // is exact in a float for the frame numbers used here, so the tests can compare with
    // EXPECT_EQ; frame 3000, for example, is exactly 3001/1048576.
    return static_cast<float>(n + 1) / (1 << 20);
}

// What one player alone sends to the device for the next `frames` frames.
std::vector<float> Hear(MediaPlayer& player, std::int32_t frames) {
    // The buffer starts at zero, so whatever is in it afterwards came from this player. Calling
    // this also moves a playing player forward by up to `frames` frames, which is why some tests
    // call it and drop the result.
    std::vector<float> out(static_cast<std::size_t>(frames) * kAudioChannels, 0.0f);
    player.MixInto(out.data(), frames);
    return out;
}

// Opening takes two steps, the name first and then Open, which works from that name. The player is
// returned so that a test can go straight on to Play or SetPlayerVolume.
MediaPlayer& OpenOn(MediaPlayer& player, const char* file) {
    player.FileName = file;
    player.Open();
    return player;
}

struct Folder : ::testing::Test {
    GameFolder folder;
    // Takes a bare file name and puts the file under "sounds", whereas folder.Write below takes
    // the path from the root of the game folder.
    void Write(const char* name, const testing::SoundShape& shape, SoundFormat format) {
        ASSERT_TRUE(WriteSound(folder.Path() / "sounds" / name, shape, format)) << name;
    }
};

using MediaPlayerTest = Folder;

TEST_F(MediaPlayerTest, NothingOpenIsNeitherStoppedPlayingNorPausedAndStaysSilent) {
    folder.Write("sounds/garbage.mp3", std::string(5000, 'x'));
    folder.Write("sounds/empty.wav", "");
    Write("ramp.wav", Ramp(4410), SoundFormat::wav);
    // Four ways to have nothing open: no Open call at all, a file that does not exist, one that is
    // not a sound, and one of zero bytes. All must leave the player in the same state.
    for (const char* file :
         {"", "sounds\\missing.mp3", "sounds\\garbage.mp3", "sounds\\empty.wav"}) {
        MediaPlayer player;
        if (*file) OpenOn(player, file);
        // Volume 0 would make the ramp below silent if it were kept, so the last check of the loop
        // would fail.
        player.SetPlayerVolume(0);
        player.Play();
        EXPECT_EQ(player.Mode(), PlayerMode::other) << file;
        player.PauseToggle();
        player.SeekToStart();
        EXPECT_EQ(player.Mode(), PlayerMode::other) << file;
        for (float s : Hear(player, 600)) ASSERT_EQ(s, 0.0f) << file;
        // The volume set while nothing was open does not carry over to the next file.
        OpenOn(player, "sounds\\ramp.wav").Play();
        EXPECT_EQ(Hear(player, 1)[0], RampAt(0)) << file;
    }
}

TEST_F(MediaPlayerTest, StopAndPauseKeepThePositionAndPlayGoesOnFromIt) {
    Write("ramp.wav", Ramp(44100), SoundFormat::wav);
    // Each row is a way to hold the sound, the mode that must follow, and a way to go on. The
    // third row shows that Play resumes a paused player just as a second PauseToggle does.
    struct Case {
        void (MediaPlayer::*hold)();
        PlayerMode held;
        void (MediaPlayer::*resume)();
    };
    const Case cases[] = {
        {&MediaPlayer::Stop, PlayerMode::stopped, &MediaPlayer::Play},
        {&MediaPlayer::PauseToggle, PlayerMode::paused, &MediaPlayer::PauseToggle},
        {&MediaPlayer::PauseToggle, PlayerMode::paused, &MediaPlayer::Play}};
    for (const Case& c : cases) {
        MediaPlayer player;
        OpenOn(player, "sounds\\ramp.wav");
        EXPECT_EQ(player.Mode(), PlayerMode::stopped);
        player.Play();
        EXPECT_EQ(player.Mode(), PlayerMode::playing);
        // Moves the player to frame 3000, the position that must survive the hold.
        Hear(player, 3000);
        (player.*c.hold)();
        EXPECT_EQ(player.Mode(), c.held);
        // A held player adds nothing to the buffer, and the 2000 frames asked for here must not
        // count: the position below is still 3000, not 5000.
        for (float s : Hear(player, 2000)) ASSERT_EQ(s, 0.0f);
        EXPECT_EQ(player.Position(), 3000);
        (player.*c.resume)();
        EXPECT_EQ(player.Mode(), PlayerMode::playing);
        // Two frames make four samples: index 0 is the left sample of frame 3000 and index 2 that
        // of frame 3001. The second shows that playback moves on and does not repeat one frame.
        std::vector<float> heard = Hear(player, 2);
        EXPECT_EQ(heard[0], RampAt(3000));
        EXPECT_EQ(heard[2], RampAt(3001));
    }
}

TEST_F(MediaPlayerTest, PauseToggleDoesNothingToAStoppedPlayer) {
    Write("ramp.wav", Ramp(4410), SoundFormat::wav);
    MediaPlayer player;
    // The toggle pauses a playing player and resumes a paused one; a stopped one is neither, so it
    // must not start to sound.
    OpenOn(player, "sounds\\ramp.wav").PauseToggle();
    EXPECT_EQ(player.Mode(), PlayerMode::stopped);
    for (float s : Hear(player, 100)) ASSERT_EQ(s, 0.0f);
}

TEST_F(MediaPlayerTest, AtTheEndItStopsThereAndTheNextPlayStartsOver) {
    Write("ramp.wav", Ramp(3000), SoundFormat::wav);
    MediaPlayer player;
    OpenOn(player, "sounds\\ramp.wav").Play();
    // Asks for 1000 frames more than the file has. The last real frame is 2999, and everything
    // from frame 3000 on must stay at the zero the buffer began with.
    std::vector<float> heard = Hear(player, 4000);
    EXPECT_EQ(heard[2 * 2999], RampAt(2999));
    EXPECT_EQ(heard[2 * 3000], 0.0f);
    EXPECT_EQ(player.Mode(), PlayerMode::stopped);
    // The position stays at the end instead of jumping to 0, so it is the next Play that has to
    // notice the end and go back to frame 0.
    EXPECT_EQ(player.Position(), 3000);
    player.Play();
    EXPECT_EQ(Hear(player, 1)[0], RampAt(0));
}

// The file is read a piece at a time: every frame, across every piece, comes out in its place,
// the first lap and the next.
TEST_F(MediaPlayerTest, ALongFileComesOutWholeOnEveryLap) {
    constexpr std::int32_t kFrames = 100000;  // 800 KB
    Write("ramp.wav", Ramp(kFrames), SoundFormat::wav);
    MediaPlayer player;
    OpenOn(player, "sounds\\ramp.wav");
    for (int lap = 0; lap < 2; ++lap) {
        player.Play();
        std::int64_t frame = 0;
        while (player.Mode() == PlayerMode::playing) {
            // 977 does not divide 100000: 102 blocks give 99654 frames, and the 103rd holds the
            // last 346 followed by silence. Odd block sizes also make the requests end at ever
            // different places in the file.
            const std::vector<float> heard = Hear(player, 977);
            // The bound on `frame` leaves out the silence that fills the last block after the file
            // has ended.
            for (std::size_t i = 0; i < heard.size() && frame < kFrames; i += 2, ++frame) {
                ASSERT_EQ(heard[i], RampAt(frame)) << "lap " << lap << ", frame " << frame;
                ASSERT_EQ(heard[i + 1], RampAt(frame)) << "lap " << lap << ", frame " << frame;
            }
        }
        // Guards against stopping early, which the loop above would not notice because it compares
        // only the frames it got.
        EXPECT_EQ(frame, kFrames) << lap;
        EXPECT_EQ(player.Position(), kFrames) << lap;
    }
}

TEST_F(MediaPlayerTest, SeekToStartGoesBackWithoutPlaying) {
    Write("ramp.wav", Ramp(44100), SoundFormat::wav);
    // Going back from playing and from paused must end the same way: stopped at frame 0, not
    // paused there.
    for (bool paused : {false, true}) {
        MediaPlayer player;
        OpenOn(player, "sounds\\ramp.wav").Play();
        Hear(player, 5000);
        if (paused) player.PauseToggle();
        player.SeekToStart();
        EXPECT_EQ(player.Mode(), PlayerMode::stopped);
        EXPECT_EQ(player.Position(), 0);
        for (float s : Hear(player, 600)) ASSERT_EQ(s, 0.0f);
        player.Play();
        EXPECT_EQ(Hear(player, 1)[0], RampAt(0));
    }
}

TEST_F(MediaPlayerTest, VolumeScalesTheSamplesOfTheOpenFileAlongAnEvenCurve) {
    Write("half.wav", Level(0.5f, 44100), SoundFormat::wav);
    struct Case {
        std::int32_t volume;
        float sample;
    };
    // Volumes outside 0 to 1000 act like the nearer end. In between, a hundred steps are 6 dB: 500
    // lies 30 dB below full, a factor of about 0.0316, so a level of 0.5 becomes 0.0158. Volume 1
    // is still about 60 dB down and not silent, while 0 is exactly silent.
    const Case cases[] = {{1000, 0.5f},   {5000, 0.5f},   {0, 0.0f},   {-20, 0.0f},
                          {500, 0.0158f}, {750, 0.0889f}, {1, 0.0005f}};
    for (const Case& c : cases) {
        MediaPlayer player;
        OpenOn(player, "sounds\\half.wav").SetPlayerVolume(c.volume);
        player.Play();
        std::vector<float> heard = Hear(player, 10);
        // The tolerance is one percent of the expected sample, so it shrinks with the volume, and
        // for an expected 0 the sample must be exactly 0.
        EXPECT_NEAR(heard[0], c.sample, c.sample * 0.01f) << c.volume;
        EXPECT_EQ(heard[0], heard[1]) << c.volume;
        // Opening again brings back full volume.
        OpenOn(player, "sounds\\half.wav").Play();
        EXPECT_EQ(Hear(player, 1)[0], 0.5f) << c.volume;
    }
    // Every hundred steps of the slider change the loudness by the same number of decibels.
    const double step = 20 * std::log10(LoudnessOf(200) / LoudnessOf(100));
    for (std::int32_t v = 200; v <= 900; v += 100) {
        EXPECT_NEAR(20 * std::log10(LoudnessOf(v + 100) / LoudnessOf(v)), step, 1e-3) << v;
    }
    EXPECT_EQ(LoudnessOf(1000), 1.0f);
}

TEST_F(MediaPlayerTest, PlayersSoundTogetherAndEachKeepsItsOwnState) {
    Write("ramp.wav", Ramp(44100), SoundFormat::wav);
    Write("level.wav", Level(0.25f, 44100), SoundFormat::wav);
    MediaPlayer one, two;
    // The mixer gets the addresses of the players, which are declared before it and so are
    // destroyed after it.
    Mixer mixer({&one, &two});
    OpenOn(one, "sounds\\ramp.wav").Play();
    OpenOn(two, "sounds\\level.wav").Play();
    two.SetPlayerVolume(500);
    std::vector<float> out(2000);
    mixer.Render(out.data(), 1000);
    // Frame 10 is the sum of both players, with the volume applied to the second alone. The sum
    // may round, hence the float comparison with its small tolerance.
    EXPECT_FLOAT_EQ(out[2 * 10], RampAt(10) + 0.25f * LoudnessOf(500));
    one.Stop();
    mixer.Render(out.data(), 1000);
    // The same buffer is used again without clearing, so this also shows that Render replaces what
    // was there and does not add to it.
    EXPECT_FLOAT_EQ(out[0], 0.25f * LoudnessOf(500));
    // The second player sounded through both renders of 1000 frames, the first only through one;
    // stopping one does not hold up the other.
    EXPECT_EQ(two.Position(), 2000);
    EXPECT_EQ(one.Position(), 1000);
    one.Play();
    two.PauseToggle();
    mixer.Render(out.data(), 1000);
    EXPECT_EQ(out[0], RampAt(1000));
    EXPECT_EQ(two.Mode(), PlayerMode::paused);
}

TEST_F(MediaPlayerTest, LoudSoundsTogetherAreHeldAtFullScale) {
    Write("loud.wav", Level(0.8f, 4410), SoundFormat::wav);
    MediaPlayer one, two;
    Mixer mixer({&one, &two});
    OpenOn(one, "sounds\\loud.wav").Play();
    OpenOn(two, "sounds\\loud.wav").Play();
    std::vector<float> out(200);
    mixer.Render(out.data(), 100);
    // The two levels add up to 1.6, which must be cut to 1.0.
    EXPECT_EQ(out[0], 1.0f);
}

TEST_F(MediaPlayerTest, Mp3PlaysThroughAndAStopInTheMiddleChangesNothingHeard) {
    Write("tone.mp3", Tone(440, 0.5f, 44100), SoundFormat::mp3);
    MediaPlayer straight, interrupted;
    OpenOn(straight, "sounds\\tone.mp3").Play();
    OpenOn(interrupted, "sounds\\tone.mp3").Play();
    EXPECT_EQ(straight.Mode(), PlayerMode::playing);
    std::vector<float> a = Hear(straight, 20000);
    std::vector<float> b = Hear(interrupted, 7000);
    interrupted.Stop();
    // Pulls silence while stopped. If these 3000 frames moved the decoder on, the 13000 heard
    // afterwards would not fit onto the first 7000.
    Hear(interrupted, 3000);
    interrupted.Play();
    std::vector<float> rest = Hear(interrupted, 13000);
    b.insert(b.end(), rest.begin(), rest.end());
    // Both runs hold 20000 frames, 7000 and 13000 in the interrupted one, and must agree in every
    // sample, so decoding has to resume exactly where it stopped.
    EXPECT_EQ(a, b);
    float peak = 0;
    for (float s : a) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 0.05f);

    // It lasts about its second, then stops and starts over on the next play.
    std::int64_t frames = 20000;
    // The bound on `frames` ends the loop if the player never stops, and the mode check below then
    // fails instead of the test hanging.
    while (straight.Mode() == PlayerMode::playing && frames < 100000) {
        Hear(straight, 512);
        frames += 512;
    }
    EXPECT_EQ(straight.Mode(), PlayerMode::stopped);
    // MP3 works in whole frames and adds padding, so the length is only near the 44100 frames that
    // were written.
    EXPECT_NEAR(static_cast<double>(straight.Position()), 44100, 2000);
    straight.Play();
    std::vector<float> again = Hear(straight, 20000);
    // The second run must equal the first sample for sample, so nothing left over from the end of
    // the file may reach the start of the next play.
    EXPECT_EQ(again, a);
}

TEST_F(MediaPlayerTest, MonoAndOtherRatesComeOutAsStereoAtTheDeviceRate) {
    // 11025 frames at 22050 Hz last half a second, which is 22050 frames at the device's 44100.
    // The level changes sign at frame 5000, so the file is not one constant value.
    Write("mono.wav",
          {22050, 1, 11025, [](std::int32_t f, std::int32_t) { return f < 5000 ? 0.25f : -0.25f; }},
          SoundFormat::wav);
    Write("mono.mp3",
          {44100, 1, 22050,
           [](std::int32_t f, std::int32_t) {
               return 0.4f * static_cast<float>(std::sin(f * 0.05));
           }},
          SoundFormat::mp3);
    struct Case {
        const char* file;
        double seconds;
        double slack;
    };
    for (const Case& c :
         {Case{"sounds\\mono.wav", 0.5, 0.001}, Case{"sounds\\mono.mp3", 0.5, 0.05}}) {
        MediaPlayer player;
        OpenOn(player, c.file).Play();
        std::vector<float> heard;
        while (player.Mode() == PlayerMode::playing) {
            std::vector<float> block = Hear(player, 512);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        // The position counts frames at the device rate, not the file's, so dividing by 44100
        // gives seconds for both files. The slack is about 44 frames for the WAV and 2205 for the
        // MP3.
        EXPECT_NEAR(static_cast<double>(player.Position()) / 44100.0, c.seconds, c.slack) << c.file;
        float peak = 0;
        for (std::size_t i = 0; i < heard.size(); i += 2) {
            ASSERT_EQ(heard[i], heard[i + 1]) << c.file << " frame " << i / 2;
            peak = std::max(peak, std::fabs(heard[i]));
        }
        // Silence would pass the comparison of left and right, so the sound must also be loud
        // enough.
        EXPECT_GT(peak, 0.2f) << c.file;
    }
}

// What the device asks the mixer after each buffer: whether anything plays, and whether
// something started since it last looked.
TEST_F(MediaPlayerTest, TheMixerSoundsWhileAnyPlayerPlaysAndSignalsEveryStart) {
    Write("ramp.wav", Ramp(3000), SoundFormat::wav);
    MediaPlayer one;
    MediaPlayer two;
    Mixer mixer({&one, &two});
    EXPECT_FALSE(mixer.Sounding());
    two.Play();  // nothing open: no start
    EXPECT_FALSE(mixer.Sounding());
    OpenOn(one, "sounds\\ramp.wav");
    OpenOn(two, "sounds\\ramp.wav");
    // The steps are run in order on the same two players, and each one builds on the state the
    // last one left.
    struct Step {
        const char* what;
        void (*apply)(MediaPlayer& one, MediaPlayer& two);
        bool sounding;
        std::uint32_t starts;  // signalled by this step
    };
    // Going on after a pause signals a start like a fresh Play. When one player stops while the
    // other still plays, the mixer goes on sounding. Opening again ends the sound of a playing
    // player and signals nothing.
    const Step steps[] = {
        {"one plays", [](MediaPlayer& p, MediaPlayer&) { p.Play(); }, true, 1},
        {"one pauses", [](MediaPlayer& p, MediaPlayer&) { p.PauseToggle(); }, false, 0},
        {"one resumes", [](MediaPlayer& p, MediaPlayer&) { p.PauseToggle(); }, true, 1},
        {"two plays too", [](MediaPlayer&, MediaPlayer& p) { p.Play(); }, true, 1},
        {"one stops", [](MediaPlayer& p, MediaPlayer&) { p.Stop(); }, true, 0},
        {"two goes back", [](MediaPlayer&, MediaPlayer& p) { p.SeekToStart(); }, false, 0},
        {"stopped two toggled", [](MediaPlayer&, MediaPlayer& p) { p.PauseToggle(); }, false, 0},
        {"two plays again", [](MediaPlayer&, MediaPlayer& p) { p.Play(); }, true, 1},
        {"two opens anew", [](MediaPlayer&, MediaPlayer& p) { p.Open(); }, false, 0},
    };
    for (const Step& step : steps) {
        // The count adds up over all steps, so each step is judged by the difference it makes.
        const std::uint32_t before = mixer.Starts()->Count();
        step.apply(one, two);
        EXPECT_EQ(mixer.Sounding(), step.sounding) << step.what;
        EXPECT_EQ(mixer.Starts()->Count() - before, step.starts) << step.what;
    }
    // Playing to the end of the file is the end of the sound, found on the device's thread.
    one.Play();
    std::vector<float> block(kAudioBufferFrames * kAudioChannels);
    // The last check in the loop comes after four buffers and the final one after six, so the 3000
    // frames must outlast four buffers and run out within six.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(mixer.Sounding()) << "buffer " << i;
        mixer.Render(block.data(), kAudioBufferFrames);
    }
    mixer.Render(block.data(), kAudioBufferFrames);
    EXPECT_FALSE(mixer.Sounding());
}

TEST(HeadlessAudio, PlaysWholeDeviceBuffersAsTheClockMovesSoAPlayIsHeardWithinOne) {
    GameFolder folder;
    ASSERT_TRUE(
        WriteSound(folder.Path() / "sounds" / "level.wav", Level(0.5f, 44100), SoundFormat::wav));
    MediaPlayer player;
    Mixer mixer({&player});
    HeadlessAudioOutput device(mixer);
    OpenOn(player, "sounds\\level.wav");
    // The device plays whole buffers only: reaching 100 takes nine of them, and the ninth runs on
    // past that time.
    device.PullUntil(100);
    EXPECT_EQ(device.Played().size(), 9u * kAudioBufferFrames * kAudioChannels);
    EXPECT_EQ(device.PeakBetween(0, 100), 0.0f);
    player.Play();
    device.PullUntil(101);  // still within the buffer already played
    EXPECT_EQ(device.Played().size(), 9u * kAudioBufferFrames * kAudioChannels);
    device.PullUntil(112);
    ASSERT_EQ(device.Played().size(), 10u * kAudioBufferFrames * kAudioChannels);
    // The tenth buffer is the first one filled after Play. Its first frame already has the full
    // level and the frame before it is silent, so the sound begins exactly at the buffer's edge.
    const std::size_t firstFrame = 9u * kAudioBufferFrames;
    EXPECT_EQ(device.Played()[firstFrame * kAudioChannels], 0.5f);
    EXPECT_EQ(device.Played()[(firstFrame - 1) * kAudioChannels], 0.0f);
}

}  // namespace
}  // namespace lapinor::audio
