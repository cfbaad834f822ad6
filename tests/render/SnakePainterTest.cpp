/*
 * Paints a game in play into the application's frame and reads single pixels back, to check what
 * covers what. Paint draws the board first and the snake and bonus over it; Inside and CountIn
 * then look into one cell. The tests expect the plain look, where body, head and each bonus are
 * filled with flat colours. The last test goes through the window instead, and checks a frame that
 * was really presented.
 */
#include "render/SnakePainter.h"

#include <gtest/gtest.h>

#include "app/Screens.h"
#include "game/PlayingGame.h"
#include "render/BoardDrawing.h"

namespace lapinor {
namespace {

using testing::PlayingGame;

constexpr Colour kOrange = 0x33BBFF;

// The board drawn into the frame, then the snake and the bonus over it.
const platform::Image& Paint(Application& app) {
    // Drawing the whole board first wipes the snake and bonus of an earlier call. The reference
    // returned is to the one shared frame, so the next Paint changes what it shows.
    BoardDrawing().Draw(app.images.FrameImage, app.images, app.state, app.settings.useSkin);
    PaintSnakeAndBonus(app.images, app.state, app.settings.useSkin);
    return app.images.FrameImage;
}

// Offsets count from the cell's top left corner; 12 and 12 is about its middle.
Colour Inside(const platform::Image& frame, Cell cell, std::int32_t dx = 12, std::int32_t dy = 12) {
    const Rect r = CellRect(cell);
    return frame.PixelAt(r.left + dx, r.top + dy);
}

std::int32_t CountIn(const platform::Image& frame, Cell cell, Colour colour) {
    const Rect r = CellRect(cell);
    std::int32_t n = 0;
    for (std::int32_t y = r.top; y < r.bottom; ++y)
        for (std::int32_t x = r.left; x < r.right; ++x) n += frame.PixelAt(x, y) == colour;
    return n;
}

TEST(SnakePainter, NewGameSnakeIsFourOrangeCellsAndARedHeadOutlinedInGray) {
    PlayingGame g;
    const platform::Image& frame = Paint(g.app);
    for (std::int32_t x = 1; x <= 4; ++x) EXPECT_EQ(Inside(frame, {x, 5}), kOrange) << x;
    EXPECT_EQ(Inside(frame, {5, 5}), kRed);
    for (std::int32_t x = 1; x <= 5; ++x) {
        const Rect r = CellRect({x, 5});
        // Right and bottom lie just outside the cell, hence the - 1 for its last pixel.
        EXPECT_EQ(frame.PixelAt(r.left, r.top), kGray) << x;
        EXPECT_EQ(frame.PixelAt(r.right - 1, r.bottom - 1), kGray) << x;
    }
    EXPECT_NE(Inside(frame, {6, 5}), kRed);
    EXPECT_NE(Inside(frame, {5, 4}), kOrange);
}

TEST(SnakePainter, HeadLiesOverTheBodyAndTheBonusOverEverything) {
    PlayingGame g;
    GameState& s = g.s;
    // An immortal snake crossing itself: the head shares (4, 5) with segment 4.
    g.PlaceSnake({{4, 5}, {5, 5}, {5, 6}, {4, 6}, {4, 5}, {3, 5}});
    // Red here means the head was painted after segment 4, which would otherwise leave the cell
    // orange.
    EXPECT_EQ(Inside(Paint(g.app), {4, 5}), kRed);

    struct Case {
        BonusKind kind;
        Colour fill;
    };
    // The immortal bonus is as red as the head beneath it, so its fill proves nothing by itself;
    // the yellow label does.
    for (Case c : {Case{bkShorten, kNavy}, Case{bkResetSpeed, kLime}, Case{bkImmortal, kRed}}) {
        s.bonusKind = c.kind;
        s.bonusCell = {4, 5};
        const platform::Image& frame = Paint(g.app);
        EXPECT_EQ(Inside(frame, {4, 5}, 2, 2), c.fill) << c.kind;  // above the label
        EXPECT_EQ(frame.PixelAt(CellRect({4, 5}).left, CellRect({4, 5}).top), kGray);
        EXPECT_GT(CountIn(frame, {4, 5}, kYellow), 10) << c.kind;  // the label
        EXPECT_EQ(CountIn(frame, {4, 5}, kOrange), 0) << c.kind;
        EXPECT_FALSE(frame.font.bold);
    }
}

TEST(SnakePainter, AWonBoardShowsNeitherSnakeNorBonus) {
    PlayingGame g;
    // No covered cells means the board is won. The bonus is still set, on the head's cell, to show
    // that winning hides it too.
    g.s.coveredCount = 0;
    g.s.bonusKind = bkImmortal;
    g.s.bonusCell = {5, 5};
    platform::Image board(&g.app.fonts);
    board.SetSize(FrameWidth, FrameHeight);
    BoardDrawing().Draw(board, g.app.images, g.s, g.app.settings.useSkin);
    const platform::Image& frame = Paint(g.app);
    for (Cell c : {Cell{1, 5}, Cell{4, 5}, Cell{5, 5}})
        EXPECT_EQ(Inside(frame, c), Inside(board, c));
}

TEST(SnakePainter, TheSnakeStaysVisibleUnderAPauseInThePresentedFrame) {
    PlayingGame g;
    SetScreen(g.app, smPaused);
    g.game.Pump();
    const platform::Image& shown = g.game.window.Presented();
    // At 601 pixels wide the frame is shown unscaled, so board coordinates hold in the window as
    // well.
    ASSERT_EQ(shown.Width(), 601);
    EXPECT_EQ(shown.PixelAt(CellRect({5, 5}).left + 3, CellRect({5, 5}).top + 3), kRed);
}

}  // namespace
}  // namespace lapinor
