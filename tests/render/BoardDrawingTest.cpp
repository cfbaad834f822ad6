/*
 * Draws the board from a real game state into an image and probes single pixels for the picture,
 * the black cover, the gray lines and the red-edged rabbits. The fixture writes a one-level game
 * whose picture is a known gradient, then starts a game on it. Tests change the state directly
 * before drawing, since the drawing takes what it shows from that state.
 */
#include "render/BoardDrawing.h"

#include <gtest/gtest.h>

#include "game/NewGame.h"
#include "support/Pictures.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::Near;
using testing::TestGame;

// The green byte grows with x and the blue byte with y, both from 0 to 254, so neither carries
// into the next: (300, 200) gives 0x407F7F. A shifted or scaled picture shows up as wrong colours,
// and the fixed 0x40 keeps every pixel apart from the black cover.
Colour Sky(std::int32_t x, std::int32_t y) {
    return static_cast<Colour>(0x400000 + (x * 255 / 600) * 0x100 + (y * 255 / 400));
}

// NewGame comes last, so that the level's picture, the level list and the count are in place when
// the game starts.
struct BoardGame : TestGame {
    BoardGame() {
        testing::WriteJpeg((folder.Path() / "levels/lev01.res").string(), 600, 400, Sky);
        folder.Write("levels/levnum.dat", "1\r\n");
        app->state.levelCount = 1;
        NewGame(app->game);
    }
    // Uncovers the cell at position k of the cover list the way eating does.
    void Uncover(std::int32_t k) {
        // Entries 1 to coveredCount of the list are the covered cells. The chosen cell trades
        // places with the last of them and the count then drops past it, so k must lie in that
        // range and afterwards names a different cell.
        GameState& s = app->state;
        std::swap(s.coverList[k], s.coverList[s.coveredCount]);
        --s.coveredCount;
    }
};

// The board as the game stands, drawn whole by itself.
platform::Image BoardOf(Application& app) {
    platform::Image board(&app.fonts);
    board.SetSize(FrameWidth, FrameHeight);
    // A new BoardDrawing for each call, so nothing kept from an earlier drawing can affect the
    // result.
    BoardDrawing().Draw(board, app.images, app.state, app.settings.useSkin);
    return board;
}

bool IsRabbit(const GameState& s, Cell c) {
    for (std::int32_t i = 1; i <= 5; ++i)
        if (s.rabbits[i] == c) return true;
    return false;
}

TEST(BoardDrawing, NewGameShowsACoveredGridAndFiveRabbits) {
    BoardGame game;
    const GameState& s = game.app->state;
    const platform::Image board = BoardOf(*game.app);
    std::int32_t rabbitsSeen = 0;
    for (std::int32_t y = 1; y <= GridHeight; ++y) {
        for (std::int32_t x = 1; x <= GridWidth; ++x) {
            Rect r = CellRect({x, y});
            if (IsRabbit(s, {x, y})) {
                ++rabbitsSeen;
                EXPECT_EQ(board.PixelAt(r.left, r.top), kRed);
                EXPECT_EQ(board.PixelAt(r.right - 1, r.bottom - 1), kRed);
                EXPECT_EQ(board.PixelAt(r.left + 2, r.top + 2), kWhite);
                // Only the amount of pure black inside the outline is checked, not its shape, so
                // the face may be rasterised a little differently.
                std::int32_t ink = 0;  // the black "^_^"
                for (std::int32_t py = r.top + 1; py < r.bottom - 1; ++py)
                    for (std::int32_t px = r.left + 1; px < r.right - 1; ++px)
                        ink += board.PixelAt(px, py) == kBlack;
                EXPECT_GT(ink, 8);
                continue;
            }
            EXPECT_EQ(board.PixelAt(r.left + 12, r.top + 12), kBlack);
            // The outline is gray unless a rabbit's red outline shares it.
            Colour corner = board.PixelAt(r.left, r.top);
            EXPECT_TRUE(corner == kGray || corner == kRed) << x << "," << y;
        }
    }
    // Counts cells rather than rabbits, so it also fails if two rabbits share a cell or one stands
    // off the grid.
    EXPECT_EQ(rabbitsSeen, 5);
}

TEST(BoardDrawing, AnUncoveredCellShowsThePicture) {
    BoardGame game;
    GameState& s = game.app->state;
    // Looks for a cell without a rabbit, which would be drawn over the picture there.
    std::int32_t k = 1;
    while (IsRabbit(s, s.coverList[k])) ++k;
    // Copied before Uncover, which puts another cell at position k.
    Cell cell = s.coverList[k];
    game.Uncover(k);
    const platform::Image board = BoardOf(*game.app);
    Rect r = CellRect(cell);
    // Starts one pixel in and stops one short, leaving out the outline. Near allows for what JPEG
    // compression changes.
    for (std::int32_t py = r.top + 1; py < r.bottom - 1; py += 5) {
        for (std::int32_t px = r.left + 1; px < r.right - 1; px += 5) {
            EXPECT_TRUE(Near(board.PixelAt(px, py), Sky(px, py))) << px << "," << py;
        }
    }
    // Its edge stays gray where a covered neighbour shares it, and the neighbours stay black.
    Cell right = NeighbourCell(cell, cell.x < GridWidth ? dirRight : dirLeft);
    // In the last column `right` is really the left neighbour, so that the cell stays on the grid.
    Rect rr = CellRect(right);
    EXPECT_EQ(board.PixelAt(rr.left + 12, rr.top + 12), IsRabbit(s, right) ? kWhite : kBlack);
}

TEST(BoardDrawing, AWonGameShowsTheWholePictureAndNothingElse) {
    BoardGame game;
    // The rabbits keep their places in the state, so this also shows that they are not drawn once
    // no cell is covered.
    game.app->state.coveredCount = 0;
    const platform::Image board = BoardOf(*game.app);
    for (std::int32_t y = 0; y < 400; y += 7)
        for (std::int32_t x = 0; x < 600; x += 7)
            ASSERT_TRUE(Near(board.PixelAt(x, y), Sky(x, y))) << x << "," << y;
    // The 600 x 400 picture leaves the last column and row of the 601 x 401 board black.
    for (std::int32_t y = 0; y < 401; y += 10) EXPECT_EQ(board.PixelAt(600, y), kBlack);
    for (std::int32_t x = 0; x < 601; x += 10) EXPECT_EQ(board.PixelAt(x, 400), kBlack);
}

TEST(BoardDrawing, BeforeTheFirstGameNoRabbitIsSeen) {
    // A plain TestGame, as BoardGame would already have started a game and placed the rabbits.
    TestGame game;
    const platform::Image board = BoardOf(*game.app);
    // The rabbits wait at cell (0, 0), whose square reaches only the board's top-left pixel.
    EXPECT_EQ(board.PixelAt(0, 0), kRed);
    EXPECT_EQ(board.PixelAt(1, 0), kGray);
    EXPECT_EQ(board.PixelAt(12, 12), kBlack);
}

TEST(BoardDrawing, DrawingOverItselfGivesTheSameImage) {
    BoardGame game;
    const platform::Image first = BoardOf(*game.app);
    // The copy already holds a finished board, so anything blended with the old pixels instead of
    // replacing them, such as the faces' text, would come out different.
    platform::Image again = first;
    BoardDrawing().Draw(again, game.app->images, game.app->state, game.app->settings.useSkin);
    for (std::int32_t y = 0; y < 401; ++y)
        for (std::int32_t x = 0; x < 601; ++x) ASSERT_EQ(again.PixelAt(x, y), first.PixelAt(x, y));
}

}  // namespace
}  // namespace lapinor
