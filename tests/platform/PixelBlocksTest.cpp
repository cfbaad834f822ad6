/*
 * Runs three block and row painters at widths 1 to 40 and compares each target pixel with a value
 * the test works out one pixel at a time. The block tests fill a target two rows taller than the
 * block with a guard colour and pass a pointer one row and one column in, so a write just outside
 * the block changes a guard pixel. The row test keeps one guard pixel at each end instead.
 */
#include "platform/PixelBlocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace lapinor::platform {
namespace {

// Every width from one pixel to past the wide-vector limit, against the rule written out plainly;
// a guard pixel on each side of every row must stay untouched.
constexpr std::size_t kStride = 48;
// Differs from every colour the tests paint or copy, so a pixel still holding it was not written.
constexpr std::uint32_t kGuard = 0xABCDEF;

TEST(PixelBlocks, OutlinedBlocksOfEveryWidthMatchTheRule) {
    for (std::size_t width = 1; width <= 40; ++width) {
        // Heights 1 and 2 have no inside, so all their pixels are edge. Height 3 is the least with
        // an inner row, and a 3 x 3 block has a single inner pixel.
        for (std::size_t height : {1u, 2u, 3u, 26u}) {
            std::vector<std::uint32_t> pixels(kStride * (height + 2), kGuard);
            PaintOutlinedBlock(pixels.data() + kStride + 1, kStride, width, height, 0x111111,
                               0x222222);
            for (std::size_t y = 0; y < height + 2; ++y) {
                for (std::size_t x = 0; x < kStride; ++x) {
                    std::uint32_t expected = kGuard;
                    if (y >= 1 && y <= height && x >= 1 && x <= width) {
                        bool edge = y == 1 || y == height || x == 1 || x == width;
                        expected = edge ? 0x111111 : 0x222222;
                    }
                    ASSERT_EQ(pixels[y * kStride + x], expected)
                        << "width " << width << " height " << height << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(PixelBlocks, KeyedCopiesOfEveryWidthSkipOnlyTheKey) {
    const std::uint32_t key = 0x00FF80;
    for (std::size_t width = 1; width <= 40; ++width) {
        const std::size_t height = 5;
        std::vector<std::uint32_t> source(kStride * height);
        for (std::size_t i = 0; i < source.size(); ++i) {
            // The stride of 48 divides by 3, so the key falls in columns 0, 3, 6 and so on of
            // every row. A block of width 1 is therefore all key and must leave the target as it
            // was.
            source[i] = i % 3 == 0 ? key : static_cast<std::uint32_t>(0x010000 + i);
        }
        source[1] = key + 1;  // one step off the key is drawn
        std::vector<std::uint32_t> target(kStride * (height + 2), kGuard);
        CopyBlockKeyed(source.data(), kStride, target.data() + kStride + 1, kStride, width, height,
                       key);
        for (std::size_t y = 0; y < height + 2; ++y) {
            for (std::size_t x = 0; x < kStride; ++x) {
                std::uint32_t expected = kGuard;
                if (y >= 1 && y <= height && x >= 1 && x <= width) {
                    std::uint32_t s = source[(y - 1) * kStride + (x - 1)];
                    // A key pixel is not written at all, so the guard colour shows through it.
                    expected = s == key ? kGuard : s;
                }
                ASSERT_EQ(target[y * kStride + x], expected)
                    << "width " << width << " at " << x << "," << y;
            }
        }
    }
}

TEST(PixelBlocks, RowsKeyedOverAnotherTakeItsPixelsOnlyForTheKey) {
    const std::uint32_t key = 0xFFFFFF;
    for (std::size_t width = 1; width <= 40; ++width) {
        std::vector<std::uint32_t> source(width), under(width), target(width + 2, kGuard);
        for (std::size_t i = 0; i < width; ++i) {
            source[i] = i % 3 == 0 ? key : static_cast<std::uint32_t>(0x010000 + i);
            under[i] = static_cast<std::uint32_t>(0x200000 + i);
        }
        // Index 0 held the key until now, so the first key pixel left is at index 3. Widths 1 to 3
        // are plain copies, and `under` is first needed at width 4.
        source[0] = key - 1;  // one step off the key is copied
        CopyRowKeyedOver(source.data(), under.data(), target.data() + 1, width, key);
        EXPECT_EQ(target[0], kGuard);
        EXPECT_EQ(target[width + 1], kGuard) << "width " << width;
        for (std::size_t i = 0; i < width; ++i) {
            ASSERT_EQ(target[i + 1], source[i] == key ? under[i] : source[i])
                << "width " << width << " at " << i;
        }
    }
}

}  // namespace
}  // namespace lapinor::platform
