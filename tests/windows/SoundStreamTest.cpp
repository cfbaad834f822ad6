// The game's sounds through Media Foundation and the shared AudioDecoder, measured against what
// the desktop's decoder (libsndfile) made of the same files, and sound files that lie.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/AudioDecoder.h"
#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

std::string ContentSound(const std::string& name) {
    std::string path = std::string(LAPINOR_CONTENT_DIR) + "/sounds/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::vector<float> ReadReference(const std::string& name) {
    std::ifstream in(std::string(LAPINOR_WINDOWS_REFERENCE_DIR) + "/" + name + ".f32",
                     std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float),
                reinterpret_cast<char*>(samples.data()));
    return samples;
}

// Every stereo frame the decoder gives, read as the mixer reads it: a buffer at a time.
std::vector<float> DecodeAll(AudioDecoder& decoder) {
    std::vector<float> all;
    std::vector<float> buffer(512 * kAudioChannels);
    while (const std::int32_t got = decoder.Read(buffer.data(), 512)) {
        all.insert(all.end(), buffer.begin(), buffer.begin() + got * kAudioChannels);
    }
    return all;
}

std::vector<float> Decode(const std::string& path) {
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(path);
    return decoder ? DecodeAll(*decoder) : std::vector<float>{};
}

TEST(SoundStream, WavSoundsAreTheDesktopsToTheBit) {
    for (const char* name : {"backspace.wav", "enter.wav", "type.wav"}) {
        SCOPED_TRACE(name);
        const std::vector<float> reference = ReadReference(name);
        ASSERT_FALSE(reference.empty()) << "no reference; build the native windows_reference";
        const std::vector<float> decoded = Decode(ContentSound(name));
        EXPECT_EQ(decoded.size() / 2, reference.size() / 2) << "frames";
        EXPECT_TRUE(decoded == reference);
    }
}

// The largest difference between two decodings of a sound, frame by frame.
float LargestDifference(const std::vector<float>& decoded, const std::vector<float>& reference) {
    float largest = 0;
    for (std::size_t i = 0; i < std::min(decoded.size(), reference.size()); ++i) {
        largest = std::max(largest, std::fabs(decoded[i] - reference[i]));
    }
    return largest;
}

// Windows' MP3 decoder (GStreamer's under wine) and libsndfile's (mpg123) both drop the encoder's
// delay and padding, so the frames line up one to one and as many come; they differ by rounding
// alone: 2^-16 at most, half a step of 16-bit sound, measured over all the game's MP3s.
constexpr float kMp3Rounding = 1.6e-5f;

TEST(SoundStream, Mp3SoundsAreTheDesktopsWithinRounding) {
    for (const char* name : {"bonus.mp3", "bonus_disappear.mp3", "click.mp3", "congratulate.mp3",
                             "eat.mp3", "eatitself.mp3", "immortal.mp3", "jump.mp3", "length.mp3",
                             "move.mp3", "select.mp3", "speed.mp3", "wall.mp3", "ingame.mp3"}) {
        SCOPED_TRACE(name);
        const std::vector<float> reference = ReadReference(name);
        ASSERT_FALSE(reference.empty()) << "no reference; build the native windows_reference";
        const std::vector<float> decoded = Decode(ContentSound(name));
        EXPECT_EQ(decoded.size() / 2, reference.size() / 2) << "frames";
        EXPECT_LE(LargestDifference(decoded, reference), kMp3Rounding);
    }
}

TEST(SoundStream, RewoundSoundsPlayAgainFromTheirFirstFrame) {
    for (const char* name : {"enter.wav", "bonus.mp3"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(ContentSound(name));
        ASSERT_TRUE(decoder);
        const std::vector<float> first = DecodeAll(*decoder);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(decoder->Read(std::vector<float>(1024).data(), 512), 0) << "past the end";
        decoder->Rewind();
        EXPECT_TRUE(DecodeAll(*decoder) == first);
        // Rewound halfway through, too: the decoder's leftovers must not come first.
        decoder->Rewind();
        std::vector<float> some(700 * kAudioChannels);
        ASSERT_EQ(decoder->Read(some.data(), 700), 700);
        decoder->Rewind();
        EXPECT_TRUE(DecodeAll(*decoder) == first);
    }
}

// A folder of its own under the temporary folder, removed with what it holds.
class ScratchFolder {
  public:
    ScratchFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        path_ = std::filesystem::path(temp) /
                (L"lapinor-sounds-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path() const { return Narrow(path_.wstring()); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / Widen(name);
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Narrow(file.wstring());
    }

  private:
    std::filesystem::path path_;
};

std::string ContentBytes(const std::string& name, std::size_t most) {
    std::ifstream in(ContentSound(name), std::ios::binary);
    std::string bytes(most, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(most));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void PutLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// What a WAV's format block says; the frame size follows from it unless told otherwise.
struct WavFormat {
    std::uint16_t tag = 1;  // 1 whole numbers, 3 floats, 0xFFFE either in the extensible form
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint16_t subFormat = 1;  // the extensible form's
    int frameBytes = -1;          // a lie when set
};

// A WAV file of `format` around `data`; a format block of 40 bytes for the extensible form.
std::string WavOf(const WavFormat& format, const std::string& data) {
    const bool extensible = format.tag == 0xFFFE;
    const std::uint32_t blockSize = extensible ? 40 : 16;
    const std::uint32_t frameBytes = format.frameBytes >= 0
                                         ? static_cast<std::uint32_t>(format.frameBytes)
                                         : format.channels * (format.bits / 8u);
    std::string bytes = "RIFF";
    PutLittle(bytes, 4 + 8 + blockSize + 8 + static_cast<std::uint32_t>(data.size()), 4);
    bytes += "WAVEfmt ";
    PutLittle(bytes, blockSize, 4);
    PutLittle(bytes, format.tag, 2);
    PutLittle(bytes, format.channels, 2);
    PutLittle(bytes, format.rate, 4);
    PutLittle(bytes, format.rate * frameBytes, 4);
    PutLittle(bytes, frameBytes, 2);
    PutLittle(bytes, format.bits, 2);
    if (extensible) {
        PutLittle(bytes, 22, 2);
        PutLittle(bytes, format.bits, 2);
        PutLittle(bytes, 3, 4);  // front left and right
        PutLittle(bytes, format.subFormat, 2);
        bytes += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    bytes += "data";
    PutLittle(bytes, static_cast<std::uint32_t>(data.size()), 4);
    return bytes + data;
}

// A 2 KB PCM WAV whose format chunk says what it likes.
std::string WavClaiming(std::uint16_t channels, std::uint32_t rate) {
    return WavOf({.channels = channels, .rate = rate}, std::string(2048, '\x40'));
}

// The samples of a file as its own stream gives them, in its own channels and rate.
std::vector<float> StreamSamples(const std::string& path) {
    std::unique_ptr<SoundStream> stream = OpenSoundStream(path);
    std::vector<float> all;
    if (!stream) return all;
    std::vector<float> buffer(64 * static_cast<std::size_t>(stream->Channels()));
    while (const std::int64_t got = stream->ReadFrames(buffer.data(), 64)) {
        all.insert(all.end(), buffer.begin(), buffer.begin() + got * stream->Channels());
    }
    return all;
}

// Every plain sample format a WAV can hold, scaled as the desktop's decoder scales it: the most
// negative whole number is -1, and half the range is 0.5.
TEST(SoundStream, EveryPlainSampleFormatReadsAsTheDesktopScalesIt) {
    ScratchFolder folder;
    std::string float32, float64;
    for (const float value : {-1.0f, 0.0f, 0.5f, 0.25f}) {
        float32.append(reinterpret_cast<const char*>(&value), 4);
        const double wide = value;
        float64.append(reinterpret_cast<const char*>(&wide), 8);
    }
    struct Case {
        const char* name;
        WavFormat format;
        std::string data;  // two stereo frames: -1, 0, 0.5, 0.25
    };
    const Case cases[] = {
        {"8-bit", {.bits = 8}, std::string("\x00\x80\xC0\xA0", 4)},
        {"16-bit", {}, std::string("\x00\x80\x00\x00\x00\x40\x00\x20", 8)},
        {"24-bit",
         {.bits = 24},
         std::string("\x00\x00\x80\x00\x00\x00\x00\x00\x40\x00\x00\x20", 12)},
        {"32-bit", {.bits = 32}, std::string("\0\0\0\x80\0\0\0\0\0\0\0\x40\0\0\0\x20", 16)},
        {"32-bit floats", {.tag = 3, .bits = 32}, float32},
        {"64-bit floats", {.tag = 3, .bits = 64}, float64},
        {"extensible 16-bit", {.tag = 0xFFFE}, std::string("\x00\x80\x00\x00\x00\x40\x00\x20", 8)},
        {"extensible floats", {.tag = 0xFFFE, .bits = 32, .subFormat = 3}, float32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> samples =
            StreamSamples(folder.Write("format.wav", WavOf(c.format, c.data)));
        EXPECT_EQ(samples, (std::vector<float>{-1.0f, 0.0f, 0.5f, 0.25f}));
    }
}

// Headers that lie about their samples give no sound, and no other decoder is asked to guess.
TEST(SoundStream, AWavWhoseHeaderLiesGivesNoSound) {
    ScratchFolder folder;
    const std::string frames(64, '\x10');
    const std::string good = WavOf({}, frames);
    // The format block's size (at 16) made to reach past the end of the file.
    std::string formatPastTheEnd = good;
    formatPastTheEnd[16] = '\xFF';
    formatPastTheEnd[17] = '\xFF';
    std::string dataFirst = "RIFF" + good.substr(4, 8) + good.substr(36) + good.substr(12, 24);
    const std::string files[] = {
        WavOf({.frameBytes = 3}, frames),       // a frame size that fits no two 16-bit channels
        WavOf({.bits = 12}, frames),            // samples of no whole number of bytes
        WavOf({.channels = 0}, frames),         // no channels
        WavOf({.tag = 3, .bits = 16}, frames),  // floats of 16 bits
        WavOf({}, ""),                          // no sound data
        formatPastTheEnd,
        dataFirst,           // sound before its format
        good.substr(0, 40),  // cut inside the data chunk's header
    };
    for (std::size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(StreamSamples(folder.Write("lie.wav", files[i])).empty());
    }
    // A data chunk claiming more than the file holds has what the file holds, in whole frames.
    std::string longer = WavOf({}, frames + "\x01");
    longer[41] = '\x10';  // 4 KB and more
    EXPECT_EQ(StreamSamples(folder.Write("long.wav", longer)).size(), 32u);
}

TEST(SoundStream, SoundsOutsideWhatRecordingsUseAreRefused) {
    ScratchFolder folder;
    struct Case {
        std::uint16_t channels;
        std::uint32_t rate;
        bool opens;
    };
    const Case cases[] = {{200, 44100, false}, {2, 1, false},     {9, 44100, false},
                          {2, 192001, false},  {8, 192000, true}, {1, 8000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels at " << c.rate << " Hz");
        const std::string path = folder.Write("claim.wav", WavClaiming(c.channels, c.rate));
        std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(path);
        EXPECT_EQ(decoder != nullptr, c.opens);
        if (decoder) {
            EXPECT_GT(DecodeAll(*decoder).size(), 0u);
        }
    }
}

TEST(SoundStream, ACutShortSoundEndsWhereItsBytesDo) {
    ScratchFolder folder;
    // The WAV's first 1000 bytes hold its header and the first ~240 frames, the same as before.
    const std::vector<float> wav = Decode(folder.Write("cut.wav", ContentBytes("enter.wav", 1000)));
    const std::vector<float> whole = ReadReference("enter.wav");
    EXPECT_GT(wav.size(), 0u);
    EXPECT_LE(wav.size(), 1000u / sizeof(std::int16_t));
    EXPECT_TRUE(std::equal(wav.begin(), wav.end(), whole.begin()));
    // A fifth of an MP3 is at most a fifth of its sound and a few frames the decoder held back.
    const std::vector<float> mp3 = Decode(folder.Write("cut.mp3", ContentBytes("bonus.mp3", 5000)));
    EXPECT_LT(mp3.size(), ReadReference("bonus.mp3").size() / 4);
}

TEST(SoundStream, WhatIsNoSoundFileGivesNoSound) {
    ScratchFolder folder;
    std::mt19937 random(7);
    std::string noise(64 * 1024, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    const std::string paths[] = {
        folder.Write("noise.wav", noise),
        folder.Write("empty.mp3", ""),
        folder.Write("text.mp3", "ID3 and nothing else\r\n"),
        folder.Path(),                     // a directory
        "NUL",                             // a device, whose reads never end
        R"(\\.\pipe\lapinor-sound-test)",  // a pipe, whose reads wait for a writer
    };
    // Two ends a reader could connect to, and nobody ever writes.
    const HANDLE pipes[] = {
        CreateNamedPipeW(L"\\\\.\\pipe\\lapinor-sound-test", PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE,
                         PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr),
        CreateNamedPipeW(L"\\\\.\\pipe\\lapinor-sound-test", PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE,
                         PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr),
    };
    for (HANDLE pipe : pipes) ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(path);
        EXPECT_TRUE(decoder == nullptr || DecodeAll(*decoder).empty());
    }
    for (HANDLE pipe : pipes) CloseHandle(pipe);
}

// An MP3 decoder finds frames in any noise long enough; what it makes of them is noise that ends
// with the file, never an endless stream or a thrown exception.
TEST(SoundStream, NoiseNamedAnMp3EndsWithTheFile) {
    ScratchFolder folder;
    std::mt19937 random(11);
    std::string noise(64 * 1024, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(folder.Write("noise.mp3", noise));
    if (decoder) {
        // At most as much sound as 64 KB of the smallest MP3 frames could say, at 44.1 kHz.
        EXPECT_LT(DecodeAll(*decoder).size() / 2, 64u * 1024 / 24 * 1152);
    }
}

}  // namespace
}  // namespace lapinor::platform
