// The one encoder that writes a player's new level, the pictures the game ships and the fuzzers'
// first pictures: each form it writes is the one asked for, and reads back as the picture.
#include "platform/desktop/JpegEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Jpeg.h"
#include "support/Pictures.h"

namespace lapinor {
namespace {

using testing::Near;

constexpr std::int32_t kWidth = 48, kHeight = 32;

// The largest factors are 47 and 31, giving 47 * 5 = 235 and 31 * 7 = 217, so neither product
// overflows its byte into the next channel.
Colour Gradient(std::int32_t x, std::int32_t y) {
    return static_cast<Colour>((x * 5) << 16 | (y * 7) << 8 | 0x60);
}

platform::Image GradientPicture() {
    platform::Image image;
    image.SetSize(kWidth, kHeight);
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) image.SetPixel(x, y, Gradient(x, y));
    }
    return image;
}

// The frame header's marker (0xC0 baseline, 0xC2 progressive) and its count of components,
// found by walking the file's segments from its start.
struct Frame {
    int marker = 0;
    int components = 0;
};

// Starts at 2 to step over the start-of-image marker. The loop condition keeps at + 9, the
// component count, inside the string. A file without such a frame header gives {0, 0}, which
// matches no expected case.
Frame FrameOf(const std::string& jpeg) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(jpeg[at]); };
    for (std::size_t at = 2; at + 10 <= jpeg.size() && byte(at) == 0xFF;) {
        const int marker = byte(at + 1);
        if (marker >= 0xC0 && marker <= 0xC2) return {marker, byte(at + 9)};
        // A segment's length is big-endian and counts its own two bytes but not the two of the
        // marker: length bytes 00 10 mean 16, so the walk moves on by 18.
        at += 2 + (std::size_t{byte(at + 2)} << 8 | byte(at + 3));
    }
    return {};
}

// Takes the string by value because fmemopen wants a writable buffer, which must outlive the open
// file. If opening fails the returned image is empty, and a caller that checks the size stops
// there.
platform::Image Decoded(std::string jpeg) {
    platform::Image image;
    std::FILE* file = fmemopen(jpeg.data(), jpeg.size(), "rb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return image;
    EXPECT_EQ(platform::DecodeJpeg(file, image).outcome, platform::PictureRead::Outcome::loaded);
    std::fclose(file);
    return image;
}

TEST(JpegEncoder, EachFormIsWrittenAsAskedAndReadsBackAsThePicture) {
    struct Case {
        const char* what;
        platform::JpegForm form;
        Frame frame;
    };
    // A field left out of a form keeps its JpegForm default, so the first case alone leaves the
    // choice of tables to that default.
    const Case cases[] = {
        {"the game's own", {.quality = 90}, {0xC0, 3}},
        {"standard tables", {.quality = 80, .optimalTables = false}, {0xC0, 3}},
        {"progressive", {.quality = 80, .optimalTables = false, .progressive = true}, {0xC2, 3}},
        {"grey", {.quality = 80, .optimalTables = false, .grey = true}, {0xC0, 1}},
    };
    const platform::Image picture = GradientPicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string jpeg;
        ASSERT_TRUE(platform::EncodeJpeg(picture, c.form, jpeg));
        const Frame frame = FrameOf(jpeg);
        EXPECT_EQ(frame.marker, c.frame.marker);
        EXPECT_EQ(frame.components, c.frame.components);
        const platform::Image back = Decoded(jpeg);
        ASSERT_EQ(back.Width(), kWidth);
        ASSERT_EQ(back.Height(), kHeight);
        // A step of 5 shares no factor with JPEG's 8-pixel blocks, so the samples fall at changing
        // places within them.
        for (std::int32_t y = 0; y < kHeight; y += 5) {
            for (std::int32_t x = 0; x < kWidth; x += 5) {
                // The grey form is expected to carry the green channel alone, not a weighted
                // brightness: at (45, 0) green is 0, so black is wanted although the top byte is
                // 225.
                const Colour green = (Gradient(x, y) >> 8) & 0xFF;
                const Colour want = c.form.grey ? green * 0x010101 : Gradient(x, y);
                EXPECT_TRUE(Near(back.PixelAt(x, y), want)) << x << "," << y;
            }
        }
    }
}

// The tables only change how the same quantised values are packed, so at equal quality both files
// must decode to identical pixels, compared without the tolerance of Near.
TEST(JpegEncoder, OptimalTablesOnlyMakeTheFileSmaller) {
    const platform::Image picture = GradientPicture();
    std::string optimal, standard;
    ASSERT_TRUE(platform::EncodeJpeg(picture, {.quality = 90}, optimal));
    ASSERT_TRUE(platform::EncodeJpeg(picture, {.quality = 90, .optimalTables = false}, standard));
    EXPECT_LT(optimal.size(), standard.size());
    const platform::Image a = Decoded(optimal), b = Decoded(standard);
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_TRUE(std::equal(a.Pixels(), a.Pixels() + std::size_t{kWidth} * kHeight, b.Pixels()));
}

// The string is filled beforehand so that a failed call that cleared or partly wrote its output
// would show.
TEST(JpegEncoder, AnEmptyImageIsNotEncoded) {
    std::string bytes = "as it was";
    EXPECT_FALSE(platform::EncodeJpeg(platform::Image{}, platform::JpegForm{}, bytes));
    EXPECT_EQ(bytes, "as it was");
}

}  // namespace
}  // namespace lapinor
