/*
 * Draws each widget onto a small off-screen frame and reads single pixels back, so positions,
 * edges and colours are held to exact numbers. Each case builds its own Canvas, so nothing one
 * draw leaves in the pen, brush or font reaches the next case. Several tests also check that
 * leftover state, because the next widget drawn on the same frame inherits it. SliderValueAt draws
 * nothing and is checked by arithmetic alone.
 */
#include "ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Fonts.h"

namespace lapinor::ui {
namespace {

constexpr Language kRu = Language::russian;

constexpr Colour kBoard = kNavy;  // stands for whatever lies under a widget

struct Canvas {
    // Declared before frame, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse.
    platform::Fonts fonts;
    platform::Image frame{&fonts};
    Canvas() {
        frame.SetSize(601, 401);
        // Brush and pen both take the board colour, so the frame starts uniform and a pixel still
        // reading kBoard was left alone by the widget.
        frame.brush = kBoard;
        frame.pen.colour = kBoard;
        frame.FillRect({0, 0, 601, 401});
    }
    Colour At(std::int32_t x, std::int32_t y) const { return frame.PixelAt(x, y); }
};

TEST(Button, OutlineCoversLeftAndTopButNotRightAndBottomEdge) {
    Canvas c;
    DrawButton(c.frame, hiNone, menuNewGame, kRu);  // 200, 120, 200 x 40
    EXPECT_EQ(c.At(200, 120), outlineColour);
    // The last column and row inside the outline: 200 + 200 - 1 = 399 and 120 + 40 - 1 = 159.
    EXPECT_EQ(c.At(399, 159), outlineColour);
    EXPECT_EQ(c.At(400, 160), kBoard);
    EXPECT_EQ(c.At(400, 140), kBoard);
    EXPECT_EQ(c.At(199, 140), kBoard);
    EXPECT_EQ(c.At(202, 157), fillColour);
}

TEST(Button, HotFillFollowsTheHotItemNotThePointer) {
    struct Case {
        HotItem hot;
        Colour fill;
        Colour caption;
    };
    constexpr Case kCases[] = {{hiNewGame, 0x008000, highlightColour},
                               {hiExit, fillColour, captionColour},
                               {hiNone, fillColour, captionColour}};
    for (const Case& k : kCases) {
        Canvas c;
        DrawButton(c.frame, k.hot, menuNewGame, kRu);
        // A pixel just inside the lower left corner, clear of the caption, so it shows the fill
        // alone.
        EXPECT_EQ(c.At(202, 157), k.fill) << int{k.hot};
        // What a button leaves behind: the caption's colours and the silver pen.
        EXPECT_EQ(c.frame.font.colour, k.caption);
        EXPECT_EQ(c.frame.brush, k.fill);
        EXPECT_EQ(c.frame.pen.colour, outlineColour);
        EXPECT_EQ(c.frame.font.size, 18);
        EXPECT_FALSE(c.frame.font.bold);
    }
}

// The box covers columns 100 to 129 and rows 70 to 99, so the tick's ends at (115, 100) and (130,
// 55) lie just outside it. A straight stroke between them climbs three rows per column and passes
// row 60 near column 128.
TEST(CheckBox, TickLeavesTheBoxAndIsYellowWhileHot) {
    struct Case {
        HotItem hot;
        Colour fill, tick;
    };
    constexpr Case kCases[] = {{hiMusic, checkHotFill, highlightColour},
                               {hiNone, fillColour, kWhite}};
    for (const Case& k : kCases) {
        Canvas c;
        DrawCheckBox(c.frame, k.hot, setMusic, true, kRu);  // 100, 70, 30 x 30
        EXPECT_EQ(c.At(100, 70), k.tick);
        EXPECT_EQ(c.At(115, 100), k.tick);  // the bottom of the tick, on the box's bottom edge
        EXPECT_EQ(c.At(130, 55), k.tick);   // the end of the long stroke, 15 above the box
        // About two columns left of the long stroke, which bounds how thick the pen may be.
        EXPECT_EQ(c.At(126, 60), kBoard);
        EXPECT_EQ(c.At(125, 95), k.fill);
        EXPECT_EQ(c.At(129, 99), outlineColour);
        // Pen back to 1 and silver, fill back to black, for whatever is drawn next.
        EXPECT_EQ(c.frame.pen.width, 1);
        EXPECT_EQ(c.frame.pen.colour, outlineColour);
        EXPECT_EQ(c.frame.brush, fillColour);
    }
}

TEST(CheckBox, UncheckedIsAnEmptyFrame) {
    Canvas c;
    DrawCheckBox(c.frame, hiNone, setMusic, false, kRu);
    // With no tick the corner shows the outline; the checked box has the tick's colour at this
    // same pixel.
    EXPECT_EQ(c.At(100, 70), outlineColour);
    EXPECT_EQ(c.At(115, 99), outlineColour);
    EXPECT_EQ(c.At(115, 85), fillColour);
    EXPECT_EQ(c.At(130, 55), kBoard);
}

TEST(Slider, KnobStandsAtTheValueAndReachesFourPixelsPastTheEnds) {
    struct Case {
        std::int32_t value;
        std::int32_t knobLeft;  // first pixel column of the knob; it is 8 wide
    };
    // The left column is 100 + value * 200 / 1000 - 4: value 5 gives 101 - 4 = 97, and 1000 gives
    // 296, so the knob then ends at column 303.
    constexpr Case kCases[] = {{0, 96}, {5, 97}, {500, 196}, {1000, 296}};
    for (const Case& k : kCases) {
        Canvas c;
        DrawSlider(c.frame, hiNone, setMusicVolume, true, 0, k.value, 1000);  // 100, 110, 200 x 20
        EXPECT_EQ(c.At(k.knobLeft, 113), kWhite) << k.value;
        EXPECT_EQ(c.At(k.knobLeft + 7, 126), kWhite) << k.value;
        // Row 113 is above the track, so white here could come only from the knob. What lies
        // beside it depends on the value, either the blacked-out area or the board, hence the
        // check for "not white".
        EXPECT_NE(c.At(k.knobLeft - 1, 113), kWhite) << k.value;
        EXPECT_NE(c.At(k.knobLeft + 8, 113), kWhite) << k.value;
        EXPECT_NE(c.At(k.knobLeft, 127), kWhite) << k.value;
    }
}

TEST(Slider, ColourIsYellowWhenHotAndGrayWhenOffEvenWhileHot) {
    struct Case {
        HotItem hot;
        bool enabled;
        Colour colour;
    };
    // The third case matters most: being switched off wins over being hot.
    constexpr Case kCases[] = {{hiNone, true, kWhite},
                               {hiMusicVolume, true, highlightColour},
                               {hiMusicVolume, false, sliderOffColour},
                               {hiNone, false, sliderOffColour}};
    for (const Case& k : kCases) {
        Canvas c;
        DrawSlider(c.frame, k.hot, setMusicVolume, k.enabled, 0, 1000, 1000);
        EXPECT_EQ(c.At(150, 120), k.colour);    // the track
        EXPECT_EQ(c.At(300, 120), k.colour);    // the knob at the right end
        EXPECT_EQ(c.At(150, 112), fillColour);  // the area under the slider is blacked out
        EXPECT_EQ(c.frame.pen.width, 1);
    }
}

TEST(Slider, ValueAtIsTheInverseOfTheKnobAndIsNotHeldToTheRange) {
    struct Case {
        std::int32_t x, value;
    };
    // Each pixel is worth 1000 / 200 = 5, so x = 310 gives 1050 and x = 95 gives -25. A caller
    // that needs a value within the range has to clamp it.
    constexpr Case kCases[] = {{100, 0}, {101, 5}, {200, 500}, {300, 1000}, {310, 1050}, {95, -25}};
    for (const Case& k : kCases) {
        EXPECT_EQ(SliderValueAt(setMusicVolume.rect, 0, 1000, k.x), k.value) << k.x;
    }
    // Rounding halves to even: a 3-pixel slider over 0..2 has 1.5 pixels per step.
    constexpr LayoutRect kNarrow{0, 0, 3, 1};
    EXPECT_EQ(SliderValueAt(kNarrow, 0, 2, 1), 1);  // 0.667 -> 1
    // The left edge gives the lower bound itself, here 10 and not 0.
    EXPECT_EQ(SliderValueAt(kNarrow, 10, 14, 0), 10);
}

TEST(TextField, CaretAdvancesFourteenPixelsPerCharacter) {
    struct Case {
        std::string value;
        std::int32_t caretX;
    };
    // The caret stands at 120 + 14 * length: six characters give 120 + 84 = 204, seven give 218.
    const Case kCases[] = {{"", 120}, {"abcdef", 204}, {"default", 218}};
    for (const Case& k : kCases) {
        Canvas c;
        c.frame.font.colour = kWhite;
        DrawTextField(c.frame, setSkinField, k.value, true, false, kRu);  // 100, 225, 300 x 50
        EXPECT_EQ(c.At(k.caretX, 235), outlineColour) << k.value;
        EXPECT_EQ(c.At(k.caretX, 264), outlineColour) << k.value;
        EXPECT_EQ(c.At(k.caretX - 3, 235), outlineColour) << k.value;  // the serifs of the I-beam
        EXPECT_EQ(c.At(k.caretX + 3, 265), outlineColour) << k.value;
        EXPECT_EQ(c.At(k.caretX + 2, 250), fillColour) << k.value;
        EXPECT_EQ(c.frame.pen.width, 1);

        // The same value with the caret flag off: the caret's column must be plain fill, which
        // also shows that no character of the value reaches it.
        Canvas hidden;
        DrawTextField(hidden.frame, setSkinField, k.value, false, false, kRu);
        EXPECT_EQ(hidden.At(k.caretX, 250), fillColour) << k.value;
    }
}

TEST(TextField, CaptionStandsAboveTheFieldInTheInheritedColour) {
    Canvas c;
    // A colour set only here, and an empty value, so red pixels above the field can come only from
    // the caption.
    c.frame.font.colour = kRed;
    DrawTextField(c.frame, setSkinField, "", false, false, kRu);
    EXPECT_EQ(c.At(100, 225), outlineColour);
    EXPECT_EQ(c.frame.font.colour, kRed);
    EXPECT_EQ(c.frame.font.face, "MS Sans Serif");
    EXPECT_EQ(c.frame.font.size, 14);
    // One pixel of pure red in the rows above the field is enough; the shapes of the letters are
    // not pinned down.
    bool captionInk = false;
    for (std::int32_t y = 200; y < 222; ++y) {
        for (std::int32_t x = 100; x < 250; ++x) captionInk = captionInk || c.At(x, y) == kRed;
    }
    EXPECT_TRUE(captionInk);
}

}  // namespace
}  // namespace lapinor::ui
