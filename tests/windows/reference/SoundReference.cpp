// What the desktop hears of the game's sounds: each of sounds/*.wav and sounds/*.mp3 decoded by
// the desktop's AudioDecoder (libsndfile) into stereo float frames at the device's rate, written
// raw to <output dir>/<file name>.f32 for the Windows decoder to be measured against.
//
//   lapinor_soundreference <content game dir> <output dir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDecoder.h"

namespace {

namespace fs = std::filesystem;
using lapinor::platform::AudioDecoder;
using lapinor::platform::kAudioChannels;

// The comparison is case-sensitive, so horn.wav is taken and horn.WAV is passed over.
bool IsGameSound(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".wav" || extension == ".mp3";
}

bool WriteDecoded(const fs::path& sound, const fs::path& output) {
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(sound.string());
    if (!decoder) {
        std::fprintf(stderr, "%s: the desktop's decoder does not open it\n", sound.c_str());
        return false;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    constexpr std::int32_t kChunkFrames = 4096;
    std::vector<float> frames(static_cast<std::size_t>(kChunkFrames) * kAudioChannels);
    std::int64_t total = 0;
    // Read counts frames, not floats, and zero ends the loop. A full chunk of 4096 stereo frames
    // is 8192 floats, or 32768 bytes; the last one may be shorter, so the size written follows
    // got.
    while (const std::int32_t got = decoder->Read(frames.data(), kChunkFrames)) {
        out.write(reinterpret_cast<const char*>(frames.data()),
                  static_cast<std::streamsize>(got) * kAudioChannels *
                      static_cast<std::streamsize>(sizeof(float)));
        total += got;
    }
    out.close();
    // Stream errors stick, so this one test after close covers a failed open, a failed write and a
    // failed final flush.
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        return false;
    }
    std::printf("%s: %lld frames\n", sound.filename().c_str(), static_cast<long long>(total));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <content game dir> <output dir>\n", argv[0]);
        return 2;
    }
    const fs::path sounds = fs::path(argv[1]) / "sounds";
    const fs::path output = argv[2];
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code passed in, a missing folder yields an empty loop instead of an
    // exception, and the check below reports it.
    for (const fs::directory_entry& entry : fs::directory_iterator(sounds, error)) {
        if (entry.is_regular_file() && IsGameSound(entry.path())) files.push_back(entry.path());
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "%s: no sounds found\n", sounds.c_str());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(files.begin(), files.end());
    fs::create_directories(output, error);
    bool written = true;
    for (const fs::path& file : files) {
        // The suffix is added to the whole name, so a.wav and a.mp3 become a.wav.f32 and a.mp3.f32
        // and cannot overwrite each other.
        const fs::path into = output / (file.filename().string() + ".f32");
        // The call stands left of && so that it still runs after an earlier file has failed.
        written = WriteDecoded(file, into) && written;
    }
    return written ? 0 : 1;
}
