#include "platform/windows/WavStream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace lapinor::platform {
namespace {

constexpr std::uint16_t kIntegerSamples = 1;
constexpr std::uint16_t kFloatSamples = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
// The rest of an extensible format's sub-format GUID after its first two bytes, which hold the
// plain format's tag; anything else is a codec of its own.
constexpr std::array<std::uint8_t, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Chunks looked at before the sound data: a real WAV has a handful; a file of thousands of empty
// ones is not worth reading to its end.
constexpr int kMostChunks = 4096;
// Frames read from the file at a time: a few milliseconds, whatever the caller asks for.
constexpr std::int32_t kFramesPerRead = 4096;

std::uint32_t Little(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

bool ReadAt(HANDLE file, std::uint64_t at, void* into, DWORD size) {
    LARGE_INTEGER offset;
    offset.QuadPart = static_cast<LONGLONG>(at);
    DWORD got = 0;
    return SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) != 0 &&
           ReadFile(file, into, size, &got, nullptr) != 0 && got == size;
}

struct Layout {
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    bool floats = false;
    std::uint64_t dataAt = 0;
    std::uint64_t frames = 0;

    std::uint32_t FrameBytes() const { return channels * (bits / 8u); }
};

// The sample format a format block names; false for a codec (ADPCM, MP3 inside a WAV, ...).
bool PlainFormat(const std::uint8_t* block, std::uint32_t size, std::uint16_t& tag) {
    tag = static_cast<std::uint16_t>(Little(block, 2));
    if (tag == kExtensible) {
        if (size < 40) return false;
        const std::uint8_t* subFormat = block + 24;
        if (!std::equal(kSubFormatTail.begin(), kSubFormatTail.end(), subFormat + 2)) return false;
        tag = static_cast<std::uint16_t>(Little(subFormat, 2));
    }
    return tag == kIntegerSamples || tag == kFloatSamples;
}

// The samples of one frame after another as floats: integers over their full range, as the
// desktop's decoder scales them (unsigned 8-bit around 128, the others signed).
void ToFloats(const Layout& layout, const std::uint8_t* bytes, std::size_t count, float* out) {
    const std::uint16_t width = layout.bits / 8u;
    for (std::size_t i = 0; i < count; ++i, bytes += width) {
        if (layout.floats) {
            if (width == 4) {
                std::memcpy(&out[i], bytes, 4);
            } else {
                double value;
                std::memcpy(&value, bytes, 8);
                out[i] = static_cast<float>(value);
            }
            continue;
        }
        switch (width) {
            case 1:
                out[i] = static_cast<float>(bytes[0] - 128) * (1.0f / 0x80);
                break;
            case 2:
                out[i] = static_cast<float>(static_cast<std::int16_t>(Little(bytes, 2))) *
                         (1.0f / 0x8000);
                break;
            case 3:
                out[i] = static_cast<float>(static_cast<std::int32_t>(Little(bytes, 3) << 8)) *
                         (1.0f / 0x80000000u);
                break;
            default:
                out[i] = static_cast<float>(static_cast<std::int32_t>(Little(bytes, 4))) *
                         (1.0f / 0x80000000u);
                break;
        }
    }
}

class WavStream final : public SoundStream {
  public:
    WavStream(HANDLE file, const Layout& layout) : file_(file), layout_(layout) {}
    ~WavStream() override { CloseHandle(file_); }
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    std::int32_t Channels() const override { return layout_.channels; }
    std::int32_t Rate() const override { return static_cast<std::int32_t>(layout_.rate); }

    std::int64_t ReadFrames(float* samples, std::int32_t frames) override {
        std::int64_t done = 0;
        try {
            while (done < frames && next_ < layout_.frames) {
                const auto take = static_cast<std::uint32_t>(
                    std::min<std::uint64_t>({static_cast<std::uint64_t>(std::min(
                                                 frames - done, std::int64_t{kFramesPerRead})),
                                             layout_.frames - next_}));
                bytes_.resize(static_cast<std::size_t>(take) * layout_.FrameBytes());
                // A file cut short after it was opened ends the sound where its bytes do.
                if (!ReadAt(file_, layout_.dataAt + next_ * layout_.FrameBytes(), bytes_.data(),
                            static_cast<DWORD>(bytes_.size()))) {
                    next_ = layout_.frames;
                    break;
                }
                ToFloats(layout_, bytes_.data(), std::size_t{take} * layout_.channels,
                         samples + done * layout_.channels);
                next_ += take;
                done += take;
            }
        } catch (const std::bad_alloc&) {
            // Out of memory on the sound thread: the sound ends here rather than the game.
            next_ = layout_.frames;
        }
        return done;
    }

    void Rewind() override { next_ = 0; }

  private:
    HANDLE file_;
    Layout layout_;
    std::uint64_t next_ = 0;  // the next frame to read
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

WavOpening OpenPlainWav(HANDLE& file) {
    WavOpening opening;
    LARGE_INTEGER size{};
    std::uint8_t riff[12];
    if (GetFileSizeEx(file, &size) == 0 || !ReadAt(file, 0, riff, sizeof riff) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return opening;
    }
    const auto length = static_cast<std::uint64_t>(size.QuadPart);
    Layout layout;
    bool formatSeen = false;
    std::uint64_t at = sizeof riff;
    for (int chunk = 0; chunk < kMostChunks && at + 8 <= length; ++chunk) {
        std::uint8_t head[8];
        if (!ReadAt(file, at, head, sizeof head)) return opening;
        const std::uint32_t chunkSize = Little(head + 4, 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            std::uint8_t block[40] = {};
            const DWORD wanted = std::min<std::uint32_t>(chunkSize, sizeof block);
            std::uint16_t tag = 0;
            if (chunkSize < 16 || body + chunkSize > length || !ReadAt(file, body, block, wanted)) {
                // A format block too short to name anything, or past the file's end.
                opening.plain = true;
                return opening;
            }
            if (!PlainFormat(block, chunkSize, tag)) return opening;
            opening.plain = true;
            layout.channels = static_cast<std::uint16_t>(Little(block + 2, 2));
            layout.rate = Little(block + 4, 4);
            layout.bits = static_cast<std::uint16_t>(Little(block + 14, 2));
            layout.floats = tag == kFloatSamples;
            const bool widthKnown =
                layout.floats ? (layout.bits == 32 || layout.bits == 64)
                              : (layout.bits % 8 == 0 && layout.bits >= 8 && layout.bits <= 32);
            if (!widthKnown || layout.channels == 0 ||
                Little(block + 12, 2) != layout.FrameBytes()) {
                return opening;
            }
            formatSeen = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Sound before its format is no WAV any player writes; one whose size claims more
            // than the file holds has what the file holds.
            if (!formatSeen) {
                opening.plain = true;
                return opening;
            }
            layout.dataAt = body;
            layout.frames = std::min<std::uint64_t>(chunkSize, length - body) / layout.FrameBytes();
            if (layout.frames == 0) return opening;
            try {
                opening.stream = std::make_unique<WavStream>(file, layout);
            } catch (const std::bad_alloc&) {
                return opening;
            }
            file = INVALID_HANDLE_VALUE;
            return opening;
        }
        at = body + chunkSize + (chunkSize & 1u);
    }
    return opening;
}

}  // namespace lapinor::platform
