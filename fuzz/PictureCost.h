#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Harness.h"
#include "platform/Image.h"

namespace lapinor::fuzz {

// What decoding one picture file may cost at its height: a few megabytes for the decoder's
// tables, rows and inflater, and for each pixel its header claims the game's four bytes, the
// decoder's copies (SDL converts a BMP twice) and a progressive JPEG's coefficients. Text, colour
// profiles and anything else in the file buy it nothing.
constexpr std::int64_t kDecoderBytes = std::int64_t{8} << 20;
constexpr std::int64_t kBytesPerClaimedPixel = 16;

// The pixels a JPEG, PNG or BMP file's header claims; a header the harness cannot read, as the
// decoder may still make sense of it, claims the most the budget takes.
inline std::int64_t ClaimedPixels(std::string_view file, const platform::PictureBudget& budget) {
    auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(file[at]) & 0xFF; };
    auto big16 = [&](std::size_t at) { return std::int64_t{byte(at)} << 8 | byte(at + 1); };
    auto big32 = [&](std::size_t at) { return big16(at) << 16 | big16(at + 2); };
    auto little16 = [&](std::size_t at) { return std::int64_t{byte(at + 1)} << 8 | byte(at); };
    auto little32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(little16(at + 2) << 16 | little16(at)));
    };
    std::int64_t width = 0, height = 0;
    if (file.size() >= 24 && file.substr(1, 3) == "PNG") {
        width = big32(16);
        height = big32(20);
    } else if (file.size() >= 26 && file.substr(0, 2) == "BM") {
        const bool small = little32(14) == 12;
        width = small ? little16(18) : little32(18);
        height = small ? little16(20) : little32(22);
        if (height < 0) height = -height;
    } else if (file.size() >= 4 && byte(0) == 0xFF && byte(1) == 0xD8) {
        // Segments one after the other up to the first frame header.
        for (std::size_t at = 2; at + 9 <= file.size() && byte(at) == 0xFF;) {
            const std::uint32_t marker = byte(at + 1);
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                               marker != 0xC8 && marker != 0xCC;
            if (frame) {
                height = big16(at + 5);
                width = big16(at + 7);
                break;
            }
            at += 2 + static_cast<std::size_t>(big16(at + 2));
        }
    }
    if (!budget.Allows(width, height)) return budget.pixels;
    return width * height;
}

inline std::int64_t PictureAllowance(std::int64_t claimedPixels) {
    return kDecoderBytes + kBytesPerClaimedPixel * claimedPixels;
}

inline void RequireWithinAllowance(const AllocationPeak& memory, std::int64_t claimedPixels) {
    Require(memory.Bytes() <= PictureAllowance(claimedPixels),
            "decoding costs no more memory than the pixels claimed allow",
            std::to_string(memory.Bytes()) + " bytes for " + std::to_string(claimedPixels) +
                " pixels claimed");
}

}  // namespace lapinor::fuzz
