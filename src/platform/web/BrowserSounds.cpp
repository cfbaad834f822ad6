// Sound files decoded by the browser (decodeAudioData), at the game's own rate. The decoded
// samples stay on the page and are copied into the game a buffer at a time, as the desktop reads
// its files a little at a time.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/AudioDecoder.h"
#include "platform/Files.h"

namespace lapinor::platform {
namespace {

// No effect or track of the game comes near this; a larger file is not decoded at all.
constexpr std::size_t kLargestSoundFile = 32 << 20;

// clang-format off
// Decodes the file's bytes; a handle (above 0) to the decoded sound, or 0 when the browser cannot
// decode them or has no decoder (node).
EM_ASYNC_JS(int, lapinor_decode_sound, (const unsigned char* bytes, int length, int rate), {
    const Context = globalThis.OfflineAudioContext || globalThis.webkitOfflineAudioContext;
    if (typeof Context !== 'function') return 0;
    try {
        const data = HEAPU8.slice(bytes, bytes + length).buffer;
        const sound = await new Context(1, 1, rate).decodeAudioData(data);
        Module.lapinorSounds = Module.lapinorSounds || {next: 1, all: new Map()};
        const handle = Module.lapinorSounds.next++;
        Module.lapinorSounds.all.set(handle, sound);
        return handle;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, lapinor_sound_channels, (int handle), {
    return Module.lapinorSounds.all.get(handle).numberOfChannels;
});

EM_JS(int, lapinor_sound_rate, (int handle), {
    return Module.lapinorSounds.all.get(handle).sampleRate;
});

// Copies up to `frames` frames from `first` on, interleaved, into `out`; how many.
EM_JS(int, lapinor_sound_frames, (int handle, double first, int frames, float* out), {
    const sound = Module.lapinorSounds.all.get(handle);
    const count = Math.max(0, Math.min(frames, sound.length - first));
    const channels = sound.numberOfChannels;
    const to = HEAPF32.subarray(out >> 2, (out >> 2) + count * channels);
    for (let c = 0; c < channels; ++c) {
        const from = sound.getChannelData(c).subarray(first, first + count);
        for (let i = 0; i < count; ++i) to[i * channels + c] = from[i];
    }
    return count;
});

EM_JS(void, lapinor_forget_sound, (int handle), {
    Module.lapinorSounds.all.delete(handle);
});
// clang-format on

class BrowserSound final : public SoundStream {
  public:
    explicit BrowserSound(int handle)
        : handle_(handle),
          channels_(lapinor_sound_channels(handle)),
          rate_(lapinor_sound_rate(handle)) {}
    ~BrowserSound() override { lapinor_forget_sound(handle_); }
    BrowserSound(const BrowserSound&) = delete;
    BrowserSound& operator=(const BrowserSound&) = delete;

    std::int32_t Channels() const override { return channels_; }
    std::int32_t Rate() const override { return rate_; }
    std::int64_t ReadFrames(float* samples, std::int32_t frames) override {
        const int got =
            lapinor_sound_frames(handle_, static_cast<double>(position_), frames, samples);
        position_ += got;
        return got;
    }
    void Rewind() override { position_ = 0; }

  private:
    int handle_;
    std::int32_t channels_;
    std::int32_t rate_;
    std::int64_t position_ = 0;
};

}  // namespace

std::unique_ptr<SoundStream> OpenSoundStream(const std::string& nativePath) {
    InputFile input = InputFile::Open(nativePath);
    if (!input.IsOpen()) return nullptr;
    std::FILE* file = input.ReleaseAsStream();
    if (file == nullptr) return nullptr;
    std::string bytes;
    const bool read = ReadWhole(file, kLargestSoundFile, bytes);
    std::fclose(file);
    if (!read) return nullptr;
    const int handle = lapinor_decode_sound(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), kAudioRate);
    if (handle <= 0) return nullptr;
    return std::make_unique<BrowserSound>(handle);
}

}  // namespace lapinor::platform
