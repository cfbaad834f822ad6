#include "graphics/FrameScaler.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/AreaAverage.h"

namespace lapinor::graphics {
namespace {

constexpr Colour kGuard = 0x123456;

// Every pixel different from its neighbours, so a pixel copied from the wrong place shows.
Image Speckled(std::int32_t width, std::int32_t height) {
    Image image;
    image.SetSize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            image.SetPixel(x, y,
                           static_cast<Colour>((x * 7919 + y * 104729) * 2654435761u) & 0xFFFFFF);
        }
    }
    return image;
}

Image Filled(std::int32_t width, std::int32_t height, Colour colour) {
    Image image;
    image.SetSize(width, height);
    image.brush = colour;
    image.FillRect({0, 0, width, height});
    return image;
}

struct WholeCase {
    std::int32_t frameWidth, frameHeight;
    Rect target;
    std::int32_t scale;
};

constexpr WholeCase kWholeScales[] = {
    {601, 401, {0, 0, 601, 401}, 1},   {601, 401, {100, 0, 701, 401}, 1},
    {601, 401, {0, 0, 1202, 802}, 2},  {601, 401, {3, 1, 1806, 1204}, 3},
    {7, 5, {2, 3, 2 + 35, 3 + 25}, 5},
};

TEST(FrameScaler, WholeNumberScalesCopyEveryPixelAndLeaveTheBarsAlone) {
    for (const WholeCase& c : kWholeScales) {
        const Image frame = Speckled(c.frameWidth, c.frameHeight);
        Image into = Filled(c.target.right + 2, c.target.bottom + 2, kGuard);
        FrameScaler scaler;
        scaler.Scale(frame, c.target, into);
        for (std::int32_t y = 0; y < into.Height(); ++y) {
            for (std::int32_t x = 0; x < into.Width(); ++x) {
                bool inside = x >= c.target.left && x < c.target.right && y >= c.target.top &&
                              y < c.target.bottom;
                Colour want = inside ? frame.PixelAt((x - c.target.left) / c.scale,
                                                     (y - c.target.top) / c.scale)
                                     : kGuard;
                ASSERT_EQ(into.PixelAt(x, y), want)
                    << "scale " << c.scale << " at " << x << "," << y;
            }
        }
    }
}

// Sizes a player meets: full HD, a window dragged a little larger, a shrunk one, the smallest
// window, and one so small that a window pixel covers many frame pixels.
constexpr Rect kAnyScales[] = {
    {151, 0, 1770, 1080}, {0, 33, 800, 567}, {0, 0, 449, 300}, {0, 0, 300, 200}, {10, 10, 110, 77},
};

TEST(FrameScaler, EveryWindowPixelIsTheAreaAverageOfTheFrameUnderIt) {
    const Image frame = Speckled(601, 401);
    for (const Rect& target : kAnyScales) {
        Image into = Filled(target.right, target.bottom, kGuard);
        FrameScaler scaler;
        scaler.Scale(frame, target, into);
        // Within two steps of a channel: the weights are 256ths and the pass across and the pass
        // down each round once. Picking the nearest pixel instead misses by most of the range.
        EXPECT_LE(testing::LargestAreaAverageError(frame, target, into), 2)
            << target.right - target.left << "x" << target.bottom - target.top;
        // A plain colour stays exactly itself, weights adding up to exactly the whole.
        const Image plain = Filled(601, 401, 0x80FF01);
        scaler.Scale(plain, target, into);
        EXPECT_EQ(into.PixelAt(target.left, target.top), 0x80FF01u);
        EXPECT_EQ(into.PixelAt((target.left + target.right) / 2, target.bottom - 1), 0x80FF01u);
        if (target.left > 0) {
            EXPECT_EQ(into.PixelAt(target.left - 1, target.top), kGuard);
        }
    }
}

// Enlarged, a window pixel covers at most two frame pixels each way. Each way it weighs the second
// by its share of the window pixel in 256ths, rounded, and a mix is rounded once per way, across
// first: every build of the game, with whatever vectors it has, must give exactly that.
struct Tap {
    std::int32_t first, second;
    std::uint32_t weight;  // of the second
};

Tap TapOf(std::int32_t x, std::int32_t source, std::int32_t target) {
    const std::int64_t begin = std::int64_t{x} * source;
    const auto first = static_cast<std::int32_t>(begin / target);
    const std::int64_t covered = std::min(std::int64_t{first + 1} * target, begin + source) - begin;
    const auto weight = static_cast<std::uint32_t>(256 - (covered * 256 + source / 2) / source);
    return {first, std::min(first + 1, source - 1), weight};
}

Colour Mix(Colour a, Colour b, std::uint32_t weight) {
    Colour mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t from = (a >> shift) & 0xFF, to = (b >> shift) & 0xFF;
        mixed |= ((from * (256 - weight) + to * weight + 128) >> 8) << shift;
    }
    return mixed;
}

TEST(FrameScaler, EnlargedPixelsAreTheirTwoNeighboursMixedExactly) {
    // Full HD, a window a little larger than the frame, a laptop's screen (under twice the
    // size), just over twice, and a sliver wider than it is tall.
    constexpr Rect kEnlarged[] = {{151, 0, 1770, 1080},
                                  {0, 0, 700, 467},
                                  {0, 0, 1151, 768},
                                  {0, 0, 1282, 854},
                                  {5, 7, 1210, 410}};
    const Image frame = Speckled(601, 401);
    for (const Rect& target : kEnlarged) {
        const std::int32_t width = target.right - target.left, height = target.bottom - target.top;
        Image into = Filled(target.right, target.bottom, kGuard);
        FrameScaler scaler;
        scaler.Scale(frame, target, into);
        for (std::int32_t y = 0; y < height; ++y) {
            const Tap down = TapOf(y, 401, height);
            for (std::int32_t x = 0; x < width; ++x) {
                const Tap across = TapOf(x, 601, width);
                const auto row = [&](std::int32_t r) {
                    return Mix(frame.PixelAt(across.first, r), frame.PixelAt(across.second, r),
                               across.weight);
                };
                ASSERT_EQ(into.PixelAt(target.left + x, target.top + y) & 0xFFFFFF,
                          Mix(row(down.first), row(down.second), down.weight))
                    << width << "x" << height << " at " << x << "," << y;
            }
        }
    }
}

// One-pixel white lines every fifth column of a black frame, enlarged 2.69 times: each line must
// come out as heavy as every other, and blend into at most one pixel on either side.
TEST(FrameScaler, EnlargedLinesAllKeepTheSameWeight) {
    Image frame = Filled(601, 1, kBlack);
    for (std::int32_t x = 2; x < 601; x += 5) frame.SetPixel(x, 0, kWhite);
    const Rect target{0, 0, 1619, 3};
    Image into = Filled(1619, 3, kGuard);
    FrameScaler scaler;
    scaler.Scale(frame, target, into);
    const double scale = 1619.0 / 601;
    for (std::int32_t line = 2; line < 601; line += 5) {
        // The window pixels from halfway to the line before to halfway to the next one.
        const auto from = static_cast<std::int32_t>((line - 2) * scale);
        const auto to = static_cast<std::int32_t>((line + 3) * scale);
        double weight = 0;
        std::int32_t blended = 0;
        for (std::int32_t x = from; x < to; ++x) {
            const Colour c = into.PixelAt(x, 1) & 0xFF;
            weight += c / 255.0;
            blended += c != 0 && c != 255;
        }
        ASSERT_NEAR(weight, scale, 0.02) << "line at " << line;
        ASSERT_LE(blended, 2) << "line at " << line;
    }
}

// Frames that change a few rows at a time, scaled one after the other into the same window image,
// come out exactly as each frame scaled whole into a fresh one, and every window row that changed
// lies within the rows the scaler says it drew; a frame like the last draws nothing.
TEST(FrameScaler, OnlyChangedRowsAreDrawnAgainAndTheyComeOutAsAWholeDrawing) {
    constexpr Rect kTargets[] = {
        {0, 0, 1202, 802}, {151, 0, 1770, 1080}, {0, 33, 800, 567}, {0, 0, 300, 200}};
    for (const Rect& target : kTargets) {
        Image frame = Speckled(601, 401);
        Image into = Filled(target.right, target.bottom, kGuard);
        FrameScaler scaler;
        EXPECT_EQ(scaler.Scale(frame, target, into), (Rows{target.top, target.bottom}));
        // A band, a lone row, the first and the last rows, then a small patch.
        const Rect changes[] = {{10, 100, 300, 125},
                                {0, 217, 601, 218},
                                {0, 0, 601, 1},
                                {0, 400, 601, 401},
                                {590, 390, 601, 401}};
        Colour colour = 0x00A0B0;
        for (const Rect& change : changes) {
            frame.brush = colour += 0x101010;
            frame.FillRect(change);
            Image before;
            before.Assign(into);
            const Rows drawn = scaler.Scale(frame, target, into);
            Image whole = Filled(target.right, target.bottom, kGuard);
            FrameScaler fresh;
            fresh.Scale(frame, target, whole);
            for (std::int32_t y = 0; y < into.Height(); ++y) {
                for (std::int32_t x = 0; x < into.Width(); ++x) {
                    ASSERT_EQ(into.PixelAt(x, y), whole.PixelAt(x, y))
                        << target.right - target.left << "x" << target.bottom - target.top << " at "
                        << x << "," << y << " after a change at row " << change.top;
                    if (y < drawn.top || y >= drawn.bottom) {
                        ASSERT_EQ(into.PixelAt(x, y), before.PixelAt(x, y))
                            << "changed outside rows " << drawn.top << "-" << drawn.bottom;
                    }
                }
            }
            // The rows drawn are few: those the changed band covers and their neighbours.
            const double scale = (target.bottom - target.top) / 401.0;
            EXPECT_LE(drawn.bottom - drawn.top, (change.bottom - change.top) * scale + 3);
        }
        // Nothing changed: nothing is drawn, even over pixels someone else painted.
        into.SetPixel(target.left, target.top, kGuard);
        EXPECT_TRUE(scaler.Scale(frame, target, into).Empty());
        EXPECT_EQ(into.PixelAt(target.left, target.top), kGuard);
        // Told that the window image was painted on, it draws the frame whole again.
        scaler.Forget();
        EXPECT_EQ(scaler.Scale(frame, target, into), (Rows{target.top, target.bottom}));
        EXPECT_NE(into.PixelAt(target.left, target.top), kGuard);
    }
}

struct StripCase {
    Size window;
    Rect target;
    std::int32_t stripRows;
};

constexpr StripCase kStripCases[] = {
    {{1202, 802}, {0, 0, 1202, 802}, 32},  // exactly twice the size
    {{1280, 853}, {1, 0, 1279, 853}, 64},  // a little more than twice
    {{900, 500}, {75, 0, 824, 500}, 32},   // bars beside the frame
    {{700, 600}, {0, 66, 700, 533}, 5},    // bars above and below, strips of a few rows
    {{500, 300}, {25, 0, 475, 300}, 32},   // smaller than the frame
};

// Frames that change a few rows at a time, handed out in strips and put together on a picture of
// the window's size, make exactly the picture the window-sized path keeps, bars included; the
// strips hold only rows that changed, and a frame like the last hands out none.
TEST(FrameScaler, StripsPutTogetherAreTheWindowSizedPicture) {
    for (const StripCase& c : kStripCases) {
        Image frame = Speckled(601, 401);
        Image into = Filled(c.window.width, c.window.height, kGuard);
        Image shown = Filled(c.window.width, c.window.height, kGuard);
        Image strip = Filled(c.window.width, c.stripRows, kGuard);
        FrameScaler whole, inStrips;
        std::int32_t handedRows = 0;
        const auto present = [&](std::int32_t top, std::int32_t rows) {
            ASSERT_GT(rows, 0);
            ASSERT_LE(rows, c.stripRows);
            handedRows += rows;
            const auto width = static_cast<std::size_t>(c.window.width);
            std::copy_n(strip.Pixels(), rows * width, shown.Pixels() + top * width);
        };
        // The first frame, a band, a lone row twice over, a frame like the last, the first row,
        // the last rows.
        const Rect changes[] = {{0, 0, 0, 0},        {10, 100, 300, 104}, {0, 217, 601, 218},
                                {0, 217, 601, 218},  {0, 0, 0, 0},        {0, 0, 601, 1},
                                {590, 399, 601, 401}};
        Colour colour = 0x00A0B0;
        for (const Rect& change : changes) {
            frame.brush = colour += 0x101010;
            frame.FillRect(change);
            handedRows = 0;
            const Rows drawn = whole.Scale(frame, c.target, into);
            EXPECT_EQ(inStrips.ScaleInStrips(frame, c.target, strip, present), drawn);
            const std::string at = std::to_string(c.window.width) + "x" +
                                   std::to_string(c.window.height) + " after a change at row " +
                                   std::to_string(change.top);
            for (std::int32_t y = 0; y < into.Height(); ++y) {
                for (std::int32_t x = 0; x < into.Width(); ++x) {
                    ASSERT_EQ(shown.PixelAt(x, y), into.PixelAt(x, y))
                        << "at " << x << "," << y << ", " << at;
                }
            }
            EXPECT_LE(handedRows, drawn.bottom - drawn.top) << at;
            if (drawn.Empty()) {
                EXPECT_EQ(handedRows, 0) << at;
            }
        }
    }
}

TEST(FrameScaler, ATargetOutsideThePictureDrawsNothing) {
    const Image frame = Speckled(601, 401);
    Image into = Filled(800, 600, kGuard);
    FrameScaler scaler;
    scaler.Scale(frame, {-1, 0, 600, 401}, into);
    scaler.Scale(frame, {0, 0, 801, 600}, into);
    EXPECT_EQ(into.PixelAt(0, 0), kGuard);
    EXPECT_EQ(into.PixelAt(400, 300), kGuard);
}

}  // namespace
}  // namespace lapinor::graphics
