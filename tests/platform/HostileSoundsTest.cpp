// Sounds come from the same folders players fill by hand. A header's word decides how much the
// sound thread allocates, and whatever a file holds must never reach the device as anything but
// sound.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio/MediaPlayer.h"
#include "audio/Mixer.h"
#include "platform/AudioDecoder.h"
#include "platform/Keys.h"
#include "support/SoundFiles.h"
#include "support/TestGame.h"

namespace lapinor::platform {
namespace {

using audio::MediaPlayer;
using audio::Mixer;
using audio::PlayerMode;
using testing::GameFolder;
using testing::SoundFormat;
using testing::TestGame;
using testing::WriteSound;

// A 2 KB PCM WAV whose format chunk says what it likes.
std::string WavClaiming(std::uint16_t channels, std::uint32_t rate) {
    std::string bytes;
    auto put16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    const std::uint32_t data = 2000;
    bytes += "RIFF";
    put32(36 + data);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);  // integer samples
    put16(channels);
    put32(rate);
    put32(rate * channels * 2u);
    put16(channels * 2u);
    put16(16);
    bytes += "data";
    put32(data);
    bytes += std::string(data, '\x40');
    return bytes;
}

TEST(HostileSounds, StreamsOutsideWhatRecordingsUseAreRefusedWhenOpened) {
    GameFolder folder;
    struct Case {
        std::uint16_t channels;
        std::uint32_t rate;
        bool opens;
    };
    const Case cases[] = {
        {1024, 2147483647u, false}, {9, 44100, false}, {2, 7999, false},
        {2, 192001, false},         {8, 192000, true}, {1, 8000, true},
    };
    for (const Case& c : cases) {
        folder.Write("sounds/claim.wav", WavClaiming(c.channels, c.rate));
        SCOPED_TRACE(::testing::Message() << c.channels << " channels at " << c.rate << " Hz");
        MediaPlayer player;
        player.FileName = "sounds\\claim.wav";
        player.Open();
        EXPECT_EQ(player.Mode(), c.opens ? PlayerMode::stopped : PlayerMode::other);
        player.Play();
        std::vector<float> heard(2048 * kAudioChannels, 0.0f);
        player.MixInto(heard.data(), 2048);
        EXPECT_EQ(heard[0] != 0.0f, c.opens);
    }
}

// Before, such a file as the menu music ended the program half a second after start, and as the
// Enter sound at the first Enter.
TEST(HostileSounds, TheGameRunsOnSilentlyPastAbsurdSoundFiles) {
    TestGame game(5, false);
    game.folder.Write("sounds/inmenu.mp3", WavClaiming(1024, 2147483647u));
    game.folder.Write("sounds/enter.wav", WavClaiming(1024, 2147483647u));
    game.folder.Write("system/settings.dat", "1.6b\r\nA\r\n");
    game.Start();
    game.RunFor(1000);
    game.window.PostKeyDown(vkReturn);
    game.RunFor(500);
    EXPECT_EQ(game.app->sound.menuMusic.Mode(), PlayerMode::other);
    for (float s : game.audio->Played()) ASSERT_EQ(s, 0.0f);
}

// A float WAV can hold samples that are no numbers; the device hears silence in their place and
// the sound around them as it is.
TEST(HostileSounds, SamplesThatAreNoNumbersBecomeSilence) {
    GameFolder folder;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(WriteSound(folder.Path() / "sounds/odd.wav",
                           {44100, 2, 8,
                            [&](std::int32_t f, std::int32_t) {
                                const float frames[] = {0.5f,  nan, -inf, inf,
                                                        0.25f, nan, 0.5f, -0.5f};
                                return frames[f];
                            }},
                           SoundFormat::wav));
    MediaPlayer player;
    player.FileName = "sounds\\odd.wav";
    player.Open();
    player.Play();
    Mixer mixer({&player});
    std::vector<float> out(8 * kAudioChannels);
    mixer.Render(out.data(), 8);
    const float expected[] = {0.5f, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 0.5f, -0.5f};
    for (std::size_t f = 0; f < 8; ++f) {
        EXPECT_EQ(out[2 * f], expected[f]) << "frame " << f;
        EXPECT_EQ(out[2 * f + 1], expected[f]) << "frame " << f;
    }
}

}  // namespace
}  // namespace lapinor::platform
