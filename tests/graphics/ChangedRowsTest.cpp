#include "graphics/ChangedRows.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

namespace lapinor::graphics {
namespace {

Image Striped(std::int32_t width, std::int32_t height) {
    Image image;
    image.SetSize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            image.SetPixel(x, y, static_cast<Colour>((x * 31 + y * 17) & 0xFFFFFF));
        }
    }
    return image;
}

// Every pixel of a frame-wide row changed alone, by its lowest or its highest bit, or two pixels
// swapped (which leaves the row's sum of pixels as it was) is seen as a change of that row only.
TEST(ChangedRows, AnyPixelChangedOrTwoSwappedIsSeenInItsRowAlone) {
    Image frame = Striped(601, 3);
    ChangedRows rows;
    EXPECT_EQ(rows.Find(frame), (Rows{0, 3}));
    EXPECT_TRUE(rows.Find(frame).Empty());
    for (std::int32_t x = 0; x < frame.Width(); ++x) {
        for (const Colour flip : {0x000001u, 0x800000u}) {
            const Colour was = frame.PixelAt(x, 1);
            frame.SetPixel(x, 1, was ^ flip);
            ASSERT_EQ(rows.Find(frame), (Rows{1, 2})) << "pixel " << x << " flipped by " << flip;
            EXPECT_FALSE(rows.Changed(0));
            EXPECT_TRUE(rows.Changed(1));
            frame.SetPixel(x, 1, was);
            ASSERT_EQ(rows.Find(frame), (Rows{1, 2})) << "pixel " << x << " put back";
        }
    }
    for (const auto& [a, b] : {std::pair{0, 1}, {0, 2}, {3, 300}, {599, 600}, {0, 600}}) {
        const Colour at = frame.PixelAt(a, 2);
        frame.SetPixel(a, 2, frame.PixelAt(b, 2));
        frame.SetPixel(b, 2, at);
        ASSERT_EQ(rows.Find(frame), (Rows{2, 3})) << "pixels " << a << " and " << b << " swapped";
    }
}

TEST(ChangedRows, RowsOutsideWhatMayDifferAreNotLookedAtAndASizeChangeIsAllRows) {
    Image frame = Striped(601, 401);
    ChangedRows rows;
    rows.Find(frame);
    frame.brush = 0x00FF00;
    frame.FillRect({0, 10, 601, 20});
    EXPECT_TRUE(rows.Find(frame, {30, 401}).Empty());
    // Not looked at is not taken in: asked later, the change is there.
    EXPECT_EQ(rows.Find(frame, {0, 401}), (Rows{10, 20}));
    frame.SetSize(600, 401);
    EXPECT_EQ(rows.Find(frame, {5, 6}), (Rows{0, 401}));
    rows.Forget();
    EXPECT_EQ(rows.Find(frame, {5, 6}), (Rows{0, 401}));
}

}  // namespace
}  // namespace lapinor::graphics
