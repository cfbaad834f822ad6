/*
 * Shrinks and enlarges made-up pictures to 600 by 400 with FillAndCrop and compares the result
 * with values worked out here in plain arithmetic. Noise and plain colours must come through
 * exactly or as area averages, ramps show which source point an output pixel came from, and a
 * two-colour edge shows the blending. Pixels are reached straight through Pixels(), where pixel x,
 * y lies at y * width + x with no gap between rows.
 */
#include "graphics/Resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace lapinor {
namespace {

using graphics::FillAndCrop;
using platform::Image;

std::int32_t Red(std::uint32_t pixel) {
    return static_cast<std::int32_t>((pixel >> 16) & 0xFF);
}
std::int32_t Green(std::uint32_t pixel) {
    return static_cast<std::int32_t>((pixel >> 8) & 0xFF);
}

// The seed fixes the picture, since the standard fixes mt19937's sequence; the mask leaves each
// pixel's top byte zero.
Image Noise(std::int32_t width, std::int32_t height, std::uint32_t pattern) {
    Image image;
    image.SetSize(width, height);
    std::mt19937 random(pattern);
    for (std::int32_t i = 0; i < width * height; ++i) image.Pixels()[i] = random() & 0xFFFFFF;
    return image;
}

TEST(FillAndCrop, APictureOfTheBoardsSizeComesOutUnchanged) {
    const Image source = Noise(600, 400, 7);
    Image out;
    FillAndCrop(source, 600, 400, out);
    ASSERT_EQ(out.Width(), 600);
    ASSERT_EQ(out.Height(), 400);
    EXPECT_TRUE(std::equal(source.Pixels(), source.Pixels() + 600 * 400, out.Pixels()));
}

TEST(FillAndCrop, APlainColourStaysExactlyThatColourWhateverTheShape) {
    constexpr std::uint32_t kPlain = 0x3C91E7;
    // The long shapes force deep crops: 8000 by 60 is scaled by 400 / 60 and keeps 90 of its
    // columns, 60 by 3000 is scaled by 10 and keeps 40 of its rows.
    for (Size shape : {Size{1200, 800}, Size{601, 401}, Size{61, 41}, Size{8000, 60},
                       Size{60, 3000}, Size{599, 400}, Size{7, 5}, Size{8192, 4096}}) {
        Image source;
        source.SetSize(shape.width, shape.height);
        std::fill(source.Pixels(), source.Pixels() + shape.width * shape.height, kPlain);
        Image out;
        FillAndCrop(source, 600, 400, out);
        EXPECT_TRUE(std::all_of(out.Pixels(), out.Pixels() + 600 * 400,
                                [](std::uint32_t p) { return p == kPlain; }))
            << shape.width << " x " << shape.height;
    }
}

// Red rises from left to right and green from top to bottom, each across the whole picture, so an
// output pixel's colour says which point of the source it came from.
Image Ramps(std::int32_t width, std::int32_t height) {
    Image image;
    image.SetSize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // Dividing by width - 1 brings the last column to exactly 255, so both sides must be
            // at least 2.
            const auto r = static_cast<std::uint32_t>(std::lround(255.0 * x / (width - 1)));
            const auto g = static_cast<std::uint32_t>(std::lround(255.0 * y / (height - 1)));
            image.Pixels()[y * width + x] = r << 16 | g << 8;
        }
    }
    return image;
}

// One scale for both sides, the smallest that covers the board, and the overhang cut evenly: the
// output pixel's centre comes from this point of the source.
double SourcePoint(std::int32_t out, std::int32_t outLength, std::int32_t sourceLength,
                   double scale) {
    const double window = outLength / scale;
    // For 3600 by 1600 the scale is 0.25: the window is 2400 columns wide and 600 are cut on each
    // side. Output 0 covers source columns 600 to 603, whose middle is 600 + 0.5 / 0.25 - 0.5 =
    // 601.5.
    const double point = (sourceLength - window) / 2 + (out + 0.5) / scale - 0.5;
    // When enlarging, the outermost centres fall beyond the source: 60 rows made into 400 give
    // -0.425 for row 0, which then takes the edge row's colour.
    return std::clamp(point, 0.0, sourceLength - 1.0);
}

TEST(FillAndCrop, OneScaleCoversTheBoardAndTheOverhangIsCutEvenly) {
    for (Size shape : {Size{3600, 1600}, Size{1000, 3000}, Size{150, 60}, Size{90, 200},
                       Size{601, 401}, Size{2400, 400}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        Image out;
        FillAndCrop(Ramps(shape.width, shape.height), 600, 400, out);
        const double scale = std::max(600.0 / shape.width, 400.0 / shape.height);
        for (std::int32_t x : {0, 1, 150, 299, 300, 450, 598, 599}) {
            const double expected =
                255.0 * SourcePoint(x, 600, shape.width, scale) / (shape.width - 1);
            // On the source 90 wide, neighbouring columns are almost 3 levels apart, so the
            // tolerance is less than one column there.
            EXPECT_NEAR(Red(out.Pixels()[200 * 600 + x]), expected, 2.0) << "x " << x;
        }
        for (std::int32_t y : {0, 1, 100, 199, 200, 300, 398, 399}) {
            const double expected =
                255.0 * SourcePoint(y, 400, shape.height, scale) / (shape.height - 1);
            EXPECT_NEAR(Green(out.Pixels()[y * 600 + 300]), expected, 2.0) << "y " << y;
        }
    }
}

// Shrinking, each new pixel is the average of the area it covers: whole source pixels at a factor
// of four, a pixel and a half at one and a half.
TEST(FillAndCrop, ShrinkingAveragesTheAreaEachPixelCovers) {
    for (double factor : {4.0, 1.5}) {
        const auto width = static_cast<std::int32_t>(600 * factor);
        const auto height = static_cast<std::int32_t>(400 * factor);
        const Image source = Noise(width, height, 3);
        Image out;
        FillAndCrop(source, 600, 400, out);
        std::int32_t worst = 0;
        // At a factor of 1.5 the coverage repeats every two output pixels; the odd steps of 7 and
        // 5 visit both phases.
        for (std::int32_t y = 0; y < 400; y += 7) {
            for (std::int32_t x = 0; x < 600; x += 5) {
                double sum = 0;
                for (std::int32_t sy = static_cast<std::int32_t>(y * factor); sy < (y + 1) * factor;
                     ++sy) {
                    for (std::int32_t sx = static_cast<std::int32_t>(x * factor);
                         sx < (x + 1) * factor; ++sx) {
                        // The share of column sx inside the area. For x = 1 at 1.5 the area runs
                        // from 1.5 to 3, so column 1 counts 0.5 and column 2 counts 1.
                        const double across = std::min<double>(sx + 1, (x + 1) * factor) -
                                              std::max<double>(sx, x * factor);
                        const double down = std::min<double>(sy + 1, (y + 1) * factor) -
                                            std::max<double>(sy, y * factor);
                        sum += across * down * Red(source.Pixels()[sy * width + sx]);
                    }
                }
                const double mean = sum / (factor * factor);
                // Kept in tenths of a level so that the integer maximum doesn't lose the fraction;
                // the limit of 10 below is one level.
                worst = std::max(worst, static_cast<std::int32_t>(std::lround(
                                            std::abs(Red(out.Pixels()[y * 600 + x]) - mean) * 10)));
            }
        }
        EXPECT_LE(worst, 10) << "factor " << factor << ": off by tenths " << worst;
    }
}

// Enlarging, an edge between two colours becomes a smooth ramp, not a staircase of blocks.
TEST(FillAndCrop, EnlargingBlendsBetweenPixels) {
    Image source;
    source.SetSize(60, 40);
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 0; x < 60; ++x) source.Pixels()[y * 60 + x] = x < 30 ? 0 : 0xFF0000;
    }
    Image out;
    FillAndCrop(source, 600, 400, out);
    std::set<std::int32_t> between;
    for (std::int32_t x = 1; x < 600; ++x) {
        ASSERT_GE(Red(out.Pixels()[200 * 600 + x]), Red(out.Pixels()[200 * 600 + x - 1]));
        const std::int32_t red = Red(out.Pixels()[200 * 600 + x]);
        if (red > 0 && red < 255) between.insert(red);
    }
    EXPECT_EQ(Red(out.Pixels()[200 * 600 + 284]), 0);
    EXPECT_EQ(Red(out.Pixels()[200 * 600 + 315]), 255);
    // At ten times the size, the centres of source columns 29 and 30 fall at 295 and 305. Output
    // pixels 295 to 304 lie between them and mix in 0.05, 0.15 and so on up to 0.95 of the red,
    // which makes ten different values.
    EXPECT_EQ(between.size(), 10u);
}

}  // namespace
}  // namespace lapinor
