/*
 * Decodes the music and effects and measures type, sample rate, length, peak, average level and
 * the quiet edges of the music. Two tables name the files with their allowed lengths, and the
 * helpers reduce the samples of a file to one figure in decibels. Full scale, amplitude 1.0, is 0
 * dB, so quieter sound gives negative numbers. A new sound has to be entered in one of the tables
 * to be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ContentFiles.h"

namespace lapinor::content_test {
namespace {

const std::filesystem::path kSounds = kGame / "sounds";

// Both limits are in seconds and inclusive.
struct SoundCase {
    const char* file;
    double minSeconds, maxSeconds;
};

constexpr SoundCase kMusic[] = {
    {"inmenu.mp3", 40, 90}, {"ingame.mp3", 40, 90}, {"inrage.mp3", 40, 90}};

// "move" restarts at every step of the snake, so it must be over before the next one.
constexpr SoundCase kEffects[] = {{"move.mp3", 0.02, 0.12},     {"wall.mp3", 0.2, 1.5},
                                  {"eatitself.mp3", 0.2, 1.5},  {"eat.mp3", 0.05, 1.5},
                                  {"congratulate.mp3", 0.5, 3}, {"bonus.mp3", 0.1, 1.5},
                                  {"jump.mp3", 0.05, 1.5},      {"bonus_disappear.mp3", 0.1, 1.5},
                                  {"length.mp3", 0.1, 1.5},     {"speed.mp3", 0.1, 1.5},
                                  {"immortal.mp3", 0.2, 1.5},   {"select.mp3", 0.02, 1.5},
                                  {"click.mp3", 0.02, 1.5},     {"type.wav", 0.02, 1.5},
                                  {"backspace.wav", 0.02, 1.5}, {"enter.wav", 0.05, 1.5}};

// The floor turns silence into -180 dB, where the logarithm of 0 would give minus infinity. An
// amplitude of 0.5 gives about -6 dB.
double Db(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

// Takes the largest swing in either direction, over all channels together.
double PeakDb(const Audio& a) {
    float peak = 0;
    for (float s : a.samples) peak = std::max(peak, std::fabs(s));
    return Db(peak);
}

// Needs at least one sample, since the sum is divided by their number.
double RmsDb(const Audio& a) {
    double sum = 0;
    for (float s : a.samples) sum += static_cast<double>(s) * s;
    return Db(std::sqrt(sum / static_cast<double>(a.samples.size())));
}

Audio Decode(const char* file) {
    std::optional<Audio> audio = DecodeSound(kSounds / file);
    EXPECT_TRUE(audio) << file << " does not decode";
    return audio.value_or(Audio{44100, 1, {0.0f}});
}

TEST(Sounds, EveryFileDecodesAtCdRateAndLastsAsLongAsItsPlaceAllows) {
    std::vector<SoundCase> all(std::begin(kMusic), std::end(kMusic));
    all.insert(all.end(), std::begin(kEffects), std::end(kEffects));
    for (const SoundCase& c : all) {
        Audio a = Decode(c.file);
        EXPECT_EQ(a.rate, 44100) << c.file;
        EXPECT_GE(a.Seconds(), c.minSeconds) << c.file;
        EXPECT_LE(a.Seconds(), c.maxSeconds) << c.file;
    }
}

TEST(Sounds, TheTypingSoundsAreWavAndTheRestMp3) {
    for (const SoundCase& c : kEffects) {
        std::vector<std::uint8_t> head = ReadBytes(kSounds / c.file);
        ASSERT_GE(head.size(), 4u) << c.file;
        bool riff = std::string(head.begin(), head.begin() + 4) == "RIFF";
        // MP3 data opens with an ID3 tag or directly with a frame, whose first eleven bits are
        // set: 0xFF 0xFB passes because 0xFB & 0xE0 is 0xE0.
        bool mp3 = std::string(head.begin(), head.begin() + 3) == "ID3" ||
                   (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
        // Comparing both flags with the extension also fails a .wav that holds MP3 data, and the
        // reverse.
        EXPECT_EQ(riff, std::string(c.file).ends_with(".wav")) << c.file;
        EXPECT_EQ(mp3, std::string(c.file).ends_with(".mp3")) << c.file;
    }
}

TEST(Sounds, NothingIsSilentAndNothingClips) {
    std::vector<SoundCase> all(std::begin(kMusic), std::end(kMusic));
    all.insert(all.end(), std::begin(kEffects), std::end(kEffects));
    for (const SoundCase& c : all) {
        Audio a = Decode(c.file);
        double peak = PeakDb(a);
        // -12 dB is an amplitude of about 0.25, and -0.3 dB about 0.97.
        EXPECT_GT(peak, -12.0) << c.file << " is too quiet";
        EXPECT_LT(peak, -0.3) << c.file << " reaches full scale";
    }
}

// Music sits well under the effects, which must be heard over it.
TEST(Music, SitsAtAnEvenLevelUnderTheEffects) {
    double loudestMusic = -100;
    for (const SoundCase& c : kMusic) {
        double rms = RmsDb(Decode(c.file));
        EXPECT_GT(rms, -22.0) << c.file;
        EXPECT_LT(rms, -14.0) << c.file;
        loudestMusic = std::max(loudestMusic, rms);
    }
    for (const SoundCase& c : kEffects) {
        // Sets the effect's peak against the loudest track's average: with music at -18 dB, an
        // effect must peak above -11 dB.
        EXPECT_GT(PeakDb(Decode(c.file)) - loudestMusic, 7.0) << c.file;
    }
}

// The game plays a track again from its start when it has run out; a track that stops or
// starts at a high sample value clicks at that moment.
TEST(Music, StartsAndEndsAtSilenceSoTheLoopDoesNotClick) {
    for (const SoundCase& c : kMusic) {
        Audio a = Decode(c.file);
        // 32 frames, about 0.7 ms at 44100 Hz; in stereo that is 64 interleaved samples.
        const std::size_t edge = 32 * static_cast<std::size_t>(a.channels);
        // Keeps the two edges apart and the indices below in range.
        ASSERT_GT(a.samples.size(), 2 * edge);
        for (std::size_t i = 0; i < edge; ++i) {
            EXPECT_LT(std::fabs(a.samples[i]), 0.03f) << c.file << " start " << i;
            // Walks backwards from the last sample, so i = 0 is the very end of the track.
            EXPECT_LT(std::fabs(a.samples[a.samples.size() - 1 - i]), 0.03f)
                << c.file << " end " << i;
        }
        // And the music is playing right after the start, not fading in from far away.
        Audio opening = a;
        // Rate times channels is one second of sound, 88200 samples for stereo at 44100 Hz.
        opening.samples.resize(static_cast<std::size_t>(a.rate * a.channels));
        EXPECT_GT(RmsDb(opening), -35.0) << c.file;
    }
}

}  // namespace
}  // namespace lapinor::content_test
