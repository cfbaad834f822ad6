// Sound files decoded by the browser (decodeAudioData), at the game's own rate. The decoded
// samples stay on the page, 16 bits each, and are copied into the game a buffer at a time, as the
// desktop reads its files a little at a time. A long track is streamed where the browser can (see
// StreamedMusic), else decoded whole while the game goes on.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/AudioDecoder.h"
#include "platform/Files.h"
#include "platform/web/StreamedMusic.h"

namespace lapinor::platform {
namespace {

// No effect or track of the game comes near this; a larger file is not decoded at all.
constexpr std::size_t kLargestSoundFile = 32 << 20;
// Files larger than this (the music; no effect comes near it) are decoded while the game goes on.
constexpr std::size_t kDecodedMeanwhile = 256 << 10;

// clang-format off
// The page's sounds: decoded by the browser at the game's rate, kept as 16-bit samples side by
// side (half of what the browser's own buffers take), each under a handle above 0.
EM_JS(int, lapinor_install_sounds, (), {
    if (Module.lapinorSounds) return 1;
    const Context = globalThis.OfflineAudioContext || globalThis.webkitOfflineAudioContext;
    if (typeof Context !== 'function') return 0;
    Module.lapinorSounds = {
        next: 1,
        all: new Map(),
        // One context decodes every sound of a rate, the music's slices too: each costs the tab
        // memory of its own, and decoding uses none of its graph.
        contexts: new Map(),
        decoder(rate) {
            let context = this.contexts.get(rate);
            if (!context) this.contexts.set(rate, context = new Context(1, 1, rate));
            return context;
        },
        async decode(data, rate) {
            const buffer = await this.decoder(rate).decodeAudioData(data);
            const channels = buffer.numberOfChannels;
            const length = buffer.length;
            const samples = new Int16Array(length * channels);
            for (let c = 0; c < channels; ++c) {
                const from = buffer.getChannelData(c);
                for (let i = 0; i < length; ++i) {
                    samples[i * channels + c] = Math.round(Math.max(-1, Math.min(1, from[i])) * 32767);
                }
            }
            return {channels: channels, length: length, samples: samples, ready: true};
        },
        // The channels an MP3's first frame or a WAV's format block names; 0 when the header
        // says nothing the page can trust.
        channelsOf(bytes) {
            if (bytes.length > 12 && String.fromCharCode(...bytes.subarray(0, 4)) === 'RIFF') {
                for (let at = 12; at + 10 < bytes.length;) {
                    const size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | bytes[at + 7] << 24;
                    if (String.fromCharCode(...bytes.subarray(at, at + 4)) === 'fmt ') {
                        return bytes[at + 10] | bytes[at + 11] << 8;
                    }
                    if (size < 0) return 0;
                    at += 8 + size + (size & 1);
                }
                return 0;
            }
            let at = 0;
            if (String.fromCharCode(...bytes.subarray(0, 3)) === 'ID3' && bytes.length > 10) {
                at = 10 + ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F));
            }
            for (const end = Math.min(bytes.length - 4, at + 65536); at < end; ++at) {
                if (bytes[at] === 0xFF && (bytes[at + 1] & 0xE6) === 0xE2) {
                    return (bytes[at + 3] >> 6) === 3 ? 1 : 2;
                }
            }
            return 0;
        },
        // A sound that reads as not yet there until the browser has decoded `data` (which it
        // takes); nothing when its header names no channels.
        decodeMeanwhile(data, rate) {
            const channels = this.channelsOf(data);
            if (channels < 1) return null;
            const sound = {channels: channels, length: 0, samples: null, ready: false, failed: false};
            this.decode(data.buffer, rate).then(decoded => {
                if (decoded.channels === sound.channels) Object.assign(sound, decoded);
                else sound.failed = true;
            }, () => { sound.failed = true; });
            return sound;
        },
        add(sound) {
            const handle = this.next++;
            this.all.set(handle, sound);
            return handle;
        },
    };
    return 1;
});

// Decodes the file's bytes and waits for it: a handle, or 0 when the browser cannot decode them.
EM_ASYNC_JS(int, lapinor_decode_sound, (const unsigned char* bytes, int length, int rate), {
    try {
        const sounds = Module.lapinorSounds;
        return sounds.add(await sounds.decode(HEAPU8.slice(bytes, bytes + length).buffer, rate));
    } catch (e) {
        return 0;
    }
});

// Starts decoding a long sound and answers at once with its handle, or 0 when its header names no
// channels; until the browser is done the sound reads as not yet there.
EM_JS(int, lapinor_decode_sound_meanwhile, (const unsigned char* bytes, int length, int rate), {
    const sounds = Module.lapinorSounds;
    const sound = sounds.decodeMeanwhile(HEAPU8.slice(bytes, bytes + length), rate);
    return sound ? sounds.add(sound) : 0;
});

EM_JS(int, lapinor_sound_channels, (int handle), {
    return Module.lapinorSounds.all.get(handle).channels;
});

// The rate of a streamed track is its file's; a decoded sound has the game's.
EM_JS(int, lapinor_sound_rate, (int handle, int rate), {
    return Module.lapinorSounds.all.get(handle).rate || rate;
});

// Copies up to `frames` frames from `first` on, interleaved, into `out`: how many, 0 at the end
// (or when the browser could not decode it after all), -1 while it is still being decoded.
EM_JS(int, lapinor_sound_frames, (int handle, double first, int frames, float* out), {
    const sound = Module.lapinorSounds.all.get(handle);
    if (sound.read) return sound.read(first, frames, HEAPF32.subarray(out >> 2, (out >> 2) + frames * sound.channels));
    if (sound.failed) return 0;
    if (!sound.ready) return -1;
    const count = Math.max(0, Math.min(frames, sound.length - first));
    const channels = sound.channels;
    const from = sound.samples.subarray(first * channels, (first + count) * channels);
    const to = HEAPF32.subarray(out >> 2, (out >> 2) + count * channels);
    for (let i = 0; i < from.length; ++i) to[i] = from[i] / 32768;
    return count;
});

EM_JS(void, lapinor_forget_sound, (int handle), {
    const sound = Module.lapinorSounds.all.get(handle);
    if (sound.close) sound.close();
    Module.lapinorSounds.all.delete(handle);
});
// clang-format on

class BrowserSound final : public SoundStream {
  public:
    explicit BrowserSound(int handle)
        : handle_(handle),
          channels_(lapinor_sound_channels(handle)),
          rate_(lapinor_sound_rate(handle, kAudioRate)) {}
    ~BrowserSound() override { lapinor_forget_sound(handle_); }
    BrowserSound(const BrowserSound&) = delete;
    BrowserSound& operator=(const BrowserSound&) = delete;

    std::int32_t Channels() const override { return channels_; }
    std::int32_t Rate() const override { return rate_; }
    std::int64_t ReadFrames(float* samples, std::int32_t frames) override {
        const int got =
            lapinor_sound_frames(handle_, static_cast<double>(position_), frames, samples);
        if (got < 0) {
            // Silence until the browser is done; the sound then starts from its beginning.
            std::fill_n(samples, static_cast<std::size_t>(frames) * channels_, 0.0f);
            return frames;
        }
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
    if (lapinor_install_sounds() == 0) return nullptr;
    // A track takes the browser a tenth of a second or more to decode whole, so it is streamed
    // straight from the page's files, or else decoded while the game goes on, and starts when it
    // is ready. An effect is short and waited for, so it is heard at once.
    struct stat status {};
    const bool track = fstat(input.Descriptor(), &status) == 0 && S_ISREG(status.st_mode) &&
                       status.st_size > static_cast<off_t>(kDecodedMeanwhile);
    const bool served = ServedBySite(input.Descriptor());
    if (track || served) {
        const int handle = StreamMusic(input.Descriptor(), kLargestSoundFile, kAudioRate);
        if (handle > 0) return std::make_unique<BrowserSound>(handle);
        // A served track has no bytes here: StreamMusic has already tried decoding it whole.
        if (served) return nullptr;
    }
    std::FILE* file = input.ReleaseAsStream();
    if (file == nullptr) return nullptr;
    std::string bytes;
    const bool read = ReadWhole(file, kLargestSoundFile, bytes);
    std::fclose(file);
    if (!read) return nullptr;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto length = static_cast<int>(bytes.size());
    int handle = track ? lapinor_decode_sound_meanwhile(data, length, kAudioRate) : 0;
    if (handle == 0) handle = lapinor_decode_sound(data, length, kAudioRate);
    if (handle <= 0) return nullptr;
    return std::make_unique<BrowserSound>(handle);
}

}  // namespace lapinor::platform
