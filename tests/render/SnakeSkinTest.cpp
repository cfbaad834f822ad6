/*
 * Checks which skin tile is drawn for the snake's segments and the bonus by reading one pixel of a
 * cell from the composed frame. Each tile has a colour of its own, so comparing that pixel with
 * TileColour identifies the piece. SkinnedSnake writes the skin, starts the game and lays out a
 * known board. Tests then edit the state directly, and At composes the frame again before it
 * reads.
 */
#include <gtest/gtest.h>

#include "app/FramePipeline.h"
#include "game/NewGame.h"
#include "render/SkinTiles.h"
#include "render/SnakePainter.h"
#include "support/SkinFolder.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::TileColour;

struct SkinnedSnake : testing::TestGame {
    // The false keeps TestGame from starting in its constructor, because the skin has to be on
    // disk before Start runs.
    SkinnedSnake() : TestGame(5, false) {
        testing::WriteSkin(folder.Path() / "skins/default");
        Start();
        NewGame(app->game);
        SetTo({{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}});
    }
    // Segments are stored from index 1, head first: {{5, 4}, {5, 5}, {4, 5}} puts the head in
    // snake[1], the tail in snake[3] and sets the length to 3.
    void SetTo(std::initializer_list<Cell> cells) {
        std::int32_t k = 0;
        for (Cell c : cells) app->state.snake[++k] = c;
        app->state.snakeLength = k;
        // Column 20, rows 2 to 6, keeps the rabbits off the cells these tests give the snake.
        for (std::int32_t i = 1; i <= 5; ++i) app->state.rabbits[i] = {20, 1 + i};
    }
    Colour At(Cell cell) {
        bool done = false;
        ComposeAndPresent(*app, done);
        Rect r = CellRect(cell);
        // A 26-pixel tile holds its 16-pixel colour square at offsets 5 to 20, so offset 12 falls
        // inside it both ways.
        return app->images.FrameImage.PixelAt(r.left + 12, r.top + 12);
    }
};

TEST(SnakeSkin, NewGameSnakeLooksRight) {
    SkinnedSnake game;
    ASSERT_TRUE(game.app->settings.useSkin);
    EXPECT_EQ(game.At({5, 5}), TileColour(tileHeadRight));
    for (std::int32_t x : {2, 3, 4}) EXPECT_EQ(game.At({x, 5}), TileColour(tileBodyRight)) << x;
    EXPECT_EQ(game.At({1, 5}), TileColour(tileTailRight));
}

TEST(SnakeSkin, EveryBendAndEveryEndGetsItsPiece) {
    struct Case {
        std::initializer_list<Cell> snake;
        Cell at;
        SkinTile tile;
    };
    // A bend is named by the travel into the cell, then out of it, with y growing downward. In
    // {{4, 5}, {5, 5}, {5, 6}} the tail lies below, so the body goes up into (5, 5) and leaves to
    // the left: tileBendUpToLeft.
    const Case cases[] = {
        // Came from the left, turned up at (5, 5).
        {{{5, 4}, {5, 5}, {4, 5}}, {5, 5}, tileBendRightToUp},
        {{{5, 6}, {5, 5}, {4, 5}}, {5, 5}, tileBendRightToDown},
        {{{5, 4}, {5, 5}, {6, 5}}, {5, 5}, tileBendLeftToUp},
        {{{5, 6}, {5, 5}, {6, 5}}, {5, 5}, tileBendLeftToDown},
        {{{4, 5}, {5, 5}, {5, 6}}, {5, 5}, tileBendUpToLeft},
        {{{6, 5}, {5, 5}, {5, 6}}, {5, 5}, tileBendUpToRight},
        {{{4, 5}, {5, 5}, {5, 4}}, {5, 5}, tileBendDownToLeft},
        {{{6, 5}, {5, 5}, {5, 4}}, {5, 5}, tileBendDownToRight},
        {{{5, 4}, {5, 5}, {5, 6}}, {5, 5}, tileBodyUp},
        {{{5, 6}, {5, 5}, {5, 4}}, {5, 5}, tileBodyDown},
        {{{5, 4}, {5, 5}, {5, 6}}, {5, 4}, tileHeadUp},
        {{{5, 6}, {5, 5}, {5, 4}}, {5, 6}, tileHeadDown},
        {{{4, 5}, {5, 5}, {6, 5}}, {4, 5}, tileHeadLeft},
        {{{4, 5}, {5, 5}, {6, 5}}, {6, 5}, tileTailLeft},
        {{{5, 4}, {5, 5}, {5, 6}}, {5, 6}, tileTailUp},
        {{{5, 6}, {5, 5}, {5, 4}}, {5, 4}, tileTailDown},
        // A head on its neck's cell looks up.
        {{{5, 5}, {5, 5}, {4, 5}}, {5, 5}, tileHeadUp},
    };
    for (const Case& c : cases) {
        SkinnedSnake game;
        game.SetTo(c.snake);
        EXPECT_EQ(game.At(c.at), TileColour(c.tile)) << kSkinTileFiles[c.tile];
    }
}

// The direction runs from the first index to the second. From (3, 3) to (4, 2) the row falls,
// which gives up although the column grows; equal cells give up as well.
TEST(SnakeSkin, SegmentDirectionComparesRowsFirst) {
    GameState s;
    s.snake[1] = {3, 3};
    s.snake[2] = {4, 2};  // both up and right of it: up wins
    s.snake[3] = {3, 3};
    EXPECT_EQ(SegmentDirection(s, 1, 2), dirUp);
    EXPECT_EQ(SegmentDirection(s, 2, 1), dirDown);
    EXPECT_EQ(SegmentDirection(s, 1, 3), dirUp);
}

TEST(SnakeSkin, BonusCoversTheSnakeAndAWonBoardShowsNeither) {
    SkinnedSnake game;
    // The bonus shares (5, 5) with the head, so the pixel tells which of them shows on top.
    game.app->state.bonusKind = bkShorten;
    game.app->state.bonusCell = {5, 5};
    EXPECT_EQ(game.At({5, 5}), TileColour(tileRabbitBlue));
    game.app->state.bonusKind = bkImmortal;
    EXPECT_EQ(game.At({5, 5}), TileColour(tileRabbitRed));
    // The bonus and the snake stay in the state, so only the zero count can hide them.
    game.app->state.coveredCount = 0;
    EXPECT_NE(game.At({5, 5}), TileColour(tileRabbitRed));
    EXPECT_NE(game.At({3, 5}), TileColour(tileBodyRight));
}

TEST(SnakeSkin, NothingShowsBeforeTheFirstGame) {
    testing::TestGame game(5, false);
    testing::WriteSkin(game.folder.Path() / "skins/default");
    game.Start();
    ASSERT_TRUE(game.app->settings.useSkin);
    game.Pump();
    const platform::Image& frame = game.app->images.FrameImage;
    // The corner is larger than one 26-pixel tile, and each of its pixels is held against every
    // tile colour.
    for (std::int32_t y = 0; y < 30; ++y)
        for (std::int32_t x = 0; x < 30; ++x)
            for (std::size_t t = 0; t < kSkinTileFiles.size(); ++t)
                ASSERT_NE(frame.PixelAt(x, y), TileColour(t)) << x << "," << y;
}

TEST(SnakeSkin, F5ChangesOnlyTheLook) {
    SkinnedSnake game;
    // This is a copy, while `after` below refers to the live state.
    GameState before = game.app->state;
    Colour skinned = game.At({5, 5});
    game.window.PostKeyDown(platform::vkF5);
    game.Pump();
    EXPECT_FALSE(game.app->settings.useSkin);
    EXPECT_NE(game.At({5, 5}), skinned);
    // The frame has the board drawn again in its plain look: a white rabbit cell.
    const Rect rabbit = CellRect({20, 2});
    // This is the cell of rabbits[1]; one pixel in from the corner steps over its outline.
    EXPECT_EQ(game.app->images.FrameImage.PixelAt(rabbit.left + 1, rabbit.top + 1), kWhite);
    const GameState& after = game.app->state;
    EXPECT_EQ(after.coveredCount, before.coveredCount);
    for (std::int32_t k = 1; k <= CellCount; ++k)
        ASSERT_EQ(after.coverList[k], before.coverList[k]);
    for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(after.rabbits[i], before.rabbits[i]);
    // A second press has to bring back the same head colour.
    game.window.PostKeyDown(platform::vkF5);
    game.Pump();
    EXPECT_TRUE(game.app->settings.useSkin);
    EXPECT_EQ(game.At({5, 5}), skinned);
}

TEST(SnakeSkin, F5DoesNothingWithoutACompleteSkin) {
    // The default constructor starts the game at once, with an empty skins folder.
    testing::TestGame game;
    NewGame(game.app->game);
    EXPECT_FALSE(game.app->skinLoaded);
    game.window.PostKeyDown(platform::vkF5);
    game.Pump();
    EXPECT_FALSE(game.app->settings.useSkin);
}

}  // namespace
}  // namespace lapinor
