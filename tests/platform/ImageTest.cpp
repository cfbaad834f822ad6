/*
 * Draws on small in-memory images and reads single pixels back to pin down which pixels each
 * drawing call touches. The first tests take one operation at a time and compare against the black
 * of a fresh canvas. The later ones are driven by tables of small drawing functions: one table
 * checks the span of rows an image reports as drawn on, the other draws each case twice, unheld
 * and held to some rows, and compares the results. Rectangles and row spans are half-open
 * throughout: left and top belong to them, right and bottom do not.
 */
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Fonts.h"

namespace lapinor::platform {
namespace {

// The tests count on the pixels of a newly sized image being black, since they read kBlack
// wherever nothing was drawn. Fonts are passed only by tests that measure or draw text.
Image Canvas(Fonts* fonts = nullptr, std::int32_t w = 40, std::int32_t h = 30) {
    Image image(fonts);
    image.SetSize(w, h);
    return image;
}

TEST(Image, RectangleCoversLeftTopButNotRightBottom) {
    Image image = Canvas();
    image.pen.colour = kRed;
    image.brush = kLime;
    // Covers columns 2 to 9 and rows 3 to 7, so the one-pixel outline lies on the rectangle's own
    // outermost pixels and not around them.
    image.Rectangle({2, 3, 10, 8});
    EXPECT_EQ(image.PixelAt(2, 3), kRed);   // top-left corner is outline
    EXPECT_EQ(image.PixelAt(9, 7), kRed);   // last covered pixel is outline
    EXPECT_EQ(image.PixelAt(3, 4), kLime);  // inside is brush
    EXPECT_EQ(image.PixelAt(8, 6), kLime);
    EXPECT_EQ(image.PixelAt(10, 5), kBlack);  // right edge excluded
    EXPECT_EQ(image.PixelAt(5, 8), kBlack);   // bottom edge excluded
    EXPECT_EQ(image.PixelAt(1, 3), kBlack);
}

TEST(Image, FillRectUsesOnlyTheBrush) {
    Image image = Canvas();
    // The pen differs from the brush so that an outline, if one were drawn, would show at the
    // corners.
    image.pen.colour = kRed;
    image.brush = kYellow;
    image.FillRect({0, 0, 4, 4});
    EXPECT_EQ(image.PixelAt(0, 0), kYellow);
    EXPECT_EQ(image.PixelAt(3, 3), kYellow);
    EXPECT_EQ(image.PixelAt(4, 4), kBlack);
}

TEST(Image, ThinLineCoversItsStartAndStopsBeforeItsEnd) {
    struct Case {
        std::int32_t x0, y0, x1, y1;
    };
    // Along x, along y, on the diagonal, and leftwards with a shallow slope, so that neither
    // direction nor slope decides which end is left out.
    for (Case c : {Case{1, 1, 9, 1}, Case{5, 2, 5, 12}, Case{2, 2, 12, 12}, Case{12, 3, 3, 9}}) {
        Image image = Canvas();
        image.pen.colour = kWhite;
        image.MoveTo(c.x0, c.y0);
        image.LineTo(c.x1, c.y1);
        EXPECT_EQ(image.PixelAt(c.x0, c.y0), kWhite) << c.x0 << "," << c.y0;
        EXPECT_EQ(image.PixelAt(c.x1, c.y1), kBlack) << c.x1 << "," << c.y1;
        std::int32_t lit = 0;
        for (std::int32_t y = 0; y < image.Height(); ++y)
            for (std::int32_t x = 0; x < image.Width(); ++x) lit += image.PixelAt(x, y) == kWhite;
        // A thin line lights one pixel per step of its longer axis, less the end pixel: from
        // (12,3) to (3,9) that is max(9, 6) = 9.
        EXPECT_EQ(lit, std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)));
    }
}

// Unlike a thin line, a wide one does cover its end point. Width 3 around row 10 is rows 9 to 11,
// which leaves 8 and 12 black.
TEST(Image, WideLineIsCentredAndCapsItsEnd) {
    Image image = Canvas();
    image.pen.colour = kWhite;
    image.pen.width = 3;
    image.MoveTo(5, 10);
    image.LineTo(15, 10);
    for (std::int32_t y : {9, 10, 11}) {
        EXPECT_EQ(image.PixelAt(5, y), kWhite);
        EXPECT_EQ(image.PixelAt(15, y), kWhite);
    }
    EXPECT_EQ(image.PixelAt(10, 8), kBlack);
    EXPECT_EQ(image.PixelAt(10, 12), kBlack);
}

TEST(Image, DrawingStateStaysUntilChanged) {
    Image image = Canvas();
    image.pen.colour = kRed;
    image.brush = kNavy;
    image.Rectangle({0, 0, 5, 5});
    // A later call that sets nothing draws with what the earlier one left.
    image.Rectangle({10, 10, 15, 15});
    EXPECT_EQ(image.PixelAt(10, 10), kRed);
    EXPECT_EQ(image.PixelAt(12, 12), kNavy);
}

TEST(Image, TransparentColourIsSkippedAndItsNeighboursDrawn) {
    Image tile = Canvas(nullptr, 3, 1);
    const Colour key = 0x80FF00;
    tile.SetPixel(0, 0, key);
    tile.SetPixel(1, 0, 0x80FF01);  // one step off the key in one component
    tile.SetPixel(2, 0, kRed);
    tile.transparent = true;
    tile.transparentColour = key;

    Image target = Canvas();
    // A white ground tells a skipped pixel from one painted black.
    target.brush = kWhite;
    target.FillRect({0, 0, 40, 30});
    target.Draw(4, 5, tile);
    EXPECT_EQ(target.PixelAt(4, 5), kWhite);
    EXPECT_EQ(target.PixelAt(5, 5), 0x80FF01u);
    EXPECT_EQ(target.PixelAt(6, 5), kRed);

    // The key colour stays set; the flag alone decides whether it is skipped.
    tile.transparent = false;
    target.Draw(4, 5, tile);
    EXPECT_EQ(target.PixelAt(4, 5), key);
}

TEST(Image, DrawingClipsAtTheEdges) {
    Image tile = Canvas(nullptr, 4, 4);
    tile.brush = kRed;
    tile.FillRect({0, 0, 4, 4});
    Image target = Canvas(nullptr, 6, 6);
    // At -2 only the tile's last two columns and rows land, on 0 and 1; at 4 only its first two
    // do, on 4 and 5.
    target.Draw(-2, -2, tile);
    target.Draw(4, 4, tile);
    EXPECT_EQ(target.PixelAt(0, 0), kRed);
    EXPECT_EQ(target.PixelAt(1, 1), kRed);
    EXPECT_EQ(target.PixelAt(2, 2), kBlack);
    EXPECT_EQ(target.PixelAt(5, 5), kRed);
}

TEST(Image, StretchFillsTheTargetRectangleExactly) {
    Image source = Canvas(nullptr, 2, 2);
    source.SetPixel(0, 0, kRed);
    source.SetPixel(1, 0, kLime);
    source.SetPixel(0, 1, kNavy);
    source.SetPixel(1, 1, kWhite);
    Image target = Canvas(nullptr, 10, 10);
    // The target is 6 by 4 pixels, so each source pixel becomes a block 3 wide and 2 high: columns
    // 1 to 3 and 4 to 6, rows 2 to 3 and 4 to 5.
    target.StretchDraw({1, 2, 7, 6}, source);
    EXPECT_EQ(target.PixelAt(1, 2), kRed);
    EXPECT_EQ(target.PixelAt(3, 3), kRed);
    EXPECT_EQ(target.PixelAt(4, 3), kLime);
    EXPECT_EQ(target.PixelAt(6, 5), kWhite);
    EXPECT_EQ(target.PixelAt(1, 4), kNavy);
    EXPECT_EQ(target.PixelAt(7, 5), kBlack);
    EXPECT_EQ(target.PixelAt(6, 6), kBlack);
    EXPECT_EQ(target.PixelAt(0, 2), kBlack);
}

TEST(Image, TextStandsOnAnOpaqueBoxOfTheBrush) {
    Fonts fonts;
    Image image = Canvas(&fonts, 120, 60);
    image.brush = kLime;
    image.FillRect({0, 0, 120, 60});
    image.font.size = 18;
    image.font.colour = kWhite;
    // Changed after the fill, so the navy text box stands out against the lime around it.
    image.brush = kNavy;
    Size box = image.TextExtent("FPS");
    ASSERT_GT(box.width, 20);
    EXPECT_GE(box.height, 24);  // 18 points at 96 pixels per inch are 24 pixels
    image.TextOut(10, 5, "FPS");
    EXPECT_EQ(image.PixelAt(10, 5), kNavy);
    EXPECT_EQ(image.PixelAt(10 + box.width - 1, 5 + box.height - 1), kNavy);
    EXPECT_EQ(image.PixelAt(10 + box.width, 5), kLime);
    EXPECT_EQ(image.PixelAt(9, 5), kLime);
    // Counts only pixels of exactly the font's colour; blended ones, if there are any, are left
    // out.
    std::int32_t inked = 0;
    for (std::int32_t y = 5; y < 5 + box.height; ++y)
        for (std::int32_t x = 10; x < 10 + box.width; ++x) inked += image.PixelAt(x, y) == kWhite;
    EXPECT_GT(inked, 30);
}

TEST(Image, BoldAndSizeChangeTheText) {
    Fonts fonts;
    Image image = Canvas(&fonts);
    image.font.size = 10;
    Size small = image.TextExtent("mint");
    image.font.size = 18;
    Size large = image.TextExtent("mint");
    // The size stays at 18, so the last comparison sees the weight alone.
    image.font.bold = true;
    Size bold = image.TextExtent("mint");
    EXPECT_GT(large.width, small.width);
    EXPECT_GT(bold.width, large.width);
}

TEST(Image, MonospacedFaceAdvancesFourteenPixelsAtEighteenPoints) {
    Fonts fonts;
    Image image = Canvas(&fonts);
    image.font.face = "Lucida Console";
    image.font.size = 18;
    EXPECT_EQ(image.TextExtent("W").width, 14);
    // Six narrow letters take 6 * 14 = 84 pixels, as six wide ones would.
    EXPECT_EQ(image.TextExtent("iiiiii").width, 84);
}

// The rows are those expected after drawing on a 40 by 30 canvas; an empty span means nothing was
// drawn.
struct DrawnCase {
    const char* what;
    void (*draw)(Image& image);
    Rows rows;
};

const DrawnCase kDrawn[] = {
    {"nothing", [](Image&) {}, {}},
    {"a pixel", [](Image& i) { i.SetPixel(3, 7, kRed); }, {7, 8}},
    {"a pixel outside", [](Image& i) { i.SetPixel(3, 40, kRed); }, {}},
    {"a rectangle over the edge",
     [](Image& i) {
         // Rows 30 to 34 lie below the image, so the report ends at 30.
         i.Rectangle({5, 25, 9, 35});
     },
     {25, 30}},
    {"two boxes",
     [](Image& i) {
         // The report is a single span, so the untouched rows 4 to 9 between the boxes are in it.
         i.FillRect({0, 2, 4, 4}), i.FillRect({0, 10, 4, 12});
     },
     {2, 12}},
    {"a line down", [](Image& i) { i.MoveTo(3, 4), i.LineTo(3, 9); }, {4, 9}},
    {"a picture", [](Image& i) { i.Draw(2, 20, Canvas(nullptr, 5, 3)); }, {20, 23}},
    {"its pixels handed out", [](Image& i) { i.Pixels(); }, {0, 30}},
    {"some rows of its pixels handed out",
     [](Image& i) {
         // Handing out writable rows counts as drawing on them, even though nothing is written
         // here.
         i.PixelsOfRows({4, 9});
     },
     {4, 9}},
    {"a copy taken in", [](Image& i) { i = Canvas(); }, {0, 30}},
    {"a new size", [](Image& i) { i.SetSize(40, 20); }, {0, 20}},
};

// Whoever paints a picture again and again learns where it was drawn on since the last time,
// and only there: anything that can change its pixels counts, nothing else does.
TEST(Image, SaysWhichRowsWereDrawnOnSinceItWasLastAsked) {
    for (const DrawnCase& c : kDrawn) {
        Image image = Canvas();
        // Sizing the canvas itself counts as drawing, so that report is taken and dropped first.
        image.TakeDrawnRows();
        c.draw(image);
        EXPECT_EQ(image.TakeDrawnRows(), c.rows) << c.what;
        // Asking also clears the record, so a second call finds nothing.
        EXPECT_TRUE(image.TakeDrawnRows().Empty()) << c.what;
    }
}

// No expected rows here: the same function drawn without a clip supplies the expectation.
struct ClipCase {
    const char* what;
    void (*draw)(Image& image);
};

// Each crosses the top or the bottom row of rows 6 to 16, or both, or lies wholly outside them.
const ClipCase kClipped[] = {
    {"a box",
     [](Image& i) {
         i.FillRect({2, 4, 38, 20});
     }},
    {"a pixel on each side", [](Image& i) { i.SetPixel(4, 5, kRed), i.SetPixel(4, 6, kRed); }},
    {"a line down", [](Image& i) { i.MoveTo(3, 0), i.LineTo(30, 29); }},
    {"text",
     [](Image& i) {
         i.font.size = 18, i.brush = kNavy, i.font.colour = kYellow, i.TextOut(2, 0, "Mg");
     }},
    {"a picture",
     [](Image& i) {
         // Drawn at row 1 and 22 high, the tile reaches from row 1 to row 22, past both ends of
         // the clip.
         Image tile = Canvas(nullptr, 9, 22);
         tile.brush = kNavy, tile.FillRect({0, 0, 9, 22}), i.Draw(5, 1, tile);
     }},
    {"a picture with a see-through colour",
     [](Image& i) {
         Image tile = Canvas(nullptr, 9, 22);
         // Only the upper half is filled; the lower stays black, which is the see-through colour,
         // so the picture beneath must survive there.
         tile.brush = kNavy, tile.FillRect({0, 0, 9, 11});
         tile.transparent = true, tile.transparentColour = kBlack, i.Draw(5, 1, tile);
     }},
    {"a picture as wide", [](Image& i) { i.Draw(0, 3, Canvas(nullptr, 40, 14)); }},
    {"a stretched picture",
     [](Image& i) {
         // Each source row fills ten target rows, so a clip from row 6 starts in the middle of
         // one. The scaling has to be reckoned from the whole rectangle, not from the clipped
         // part.
         i.StretchDraw({0, 0, 40, 30}, Canvas(nullptr, 3, 3));
     }},
};
// Across both, over the image's top and its bottom, beginning on the last row and ending on the
// first, inside, above.
constexpr Rect kClippedRectangles[] = {{3, 2, 30, 28}, {-3, -4, 12, 9}, {20, 15, 50, 45},
                                       {1, 16, 9, 25}, {1, 0, 9, 7},    {10, 8, 20, 16},
                                       {10, 0, 20, 6}};

// A picture whose every pixel differs from its neighbours', to tell what was drawn over.
Image Patterned(Fonts* fonts) {
    Image image = Canvas(fonts);
    // The sum x + y reaches 39 + 29 = 68, and 68 * 0x010305 = 0x44CD54 still fits in 24 bits.
    for (std::int32_t y = 0; y < image.Height(); ++y)
        for (std::int32_t x = 0; x < image.Width(); ++x) image.SetPixel(x, y, 0x010305 * (x + y));
    return image;
}

// Drawing held to some rows changes those rows as drawing unheld does, and no other row; what
// it says it drew on stays inside them too.
TEST(Image, DrawingHeldToRowsChangesThoseRowsAlone) {
    Fonts fonts;
    const Image untouched = Patterned(&fonts);
    std::vector<std::pair<std::string, std::function<void(Image&)>>> cases;
    for (const ClipCase& c : kClipped) cases.emplace_back(c.what, c.draw);
    for (const Rect& r : kClippedRectangles) {
        for (const std::int32_t pen : {1, 3}) {
            // The rectangle and pen width are captured by value because the stored function runs
            // after this loop has ended.
            cases.emplace_back(
                "a rectangle from row " + std::to_string(r.top) + ", pen " + std::to_string(pen),
                [r, pen](Image& i) {
                    i.pen = {kRed, pen}, i.brush = kLime, i.Rectangle(r);
                });
        }
    }
    // The first clip lies within the image's 30 rows; the others reach past its top or its bottom
    // and must act as if open on that side.
    for (const Rows clip : {Rows{6, 17}, Rows{-5, 17}, Rows{6, 99}}) {
        for (const auto& [what, draw] : cases) {
            Image whole = Patterned(&fonts);
            draw(whole);
            Image held = Patterned(&fonts);
            // Drops the rows marked by painting the pattern, so that the report below holds only
            // what the case drew.
            held.TakeDrawnRows();
            held.ClipRows(clip);
            draw(held);
            const Rows drawn = held.TakeDrawnRows();
            // Empty is allowed because a case may miss the clip: a thin-penned rectangle over rows
            // 0 to 5 draws nothing when held from row 6.
            EXPECT_TRUE(drawn.Empty() || (drawn.top >= clip.top && drawn.bottom <= clip.bottom))
                << what;
            for (std::int32_t y = 0; y < held.Height(); ++y) {
                const bool inside = y >= clip.top && y < clip.bottom;
                for (std::int32_t x = 0; x < held.Width(); ++x) {
                    // Rows inside the clip must match the unheld drawing and all others the bare
                    // pattern. The assertion stops at the first difference instead of reporting up
                    // to 1200 pixels.
                    ASSERT_EQ(held.PixelAt(x, y), (inside ? whole : untouched).PixelAt(x, y))
                        << what << " at " << x << "," << y << ", held from " << clip.top;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lapinor::platform
