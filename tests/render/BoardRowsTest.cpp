#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "game/Eating.h"
#include "render/BoardDrawing.h"
#include "render/SkinTiles.h"
#include "support/KeptBoard.h"

namespace lapinor {
namespace {

// Every pixel unlike its neighbours', so that a row or a column out by one shows.
Colour Picture(std::int32_t x, std::int32_t y) {
    const auto u = static_cast<std::uint32_t>(x), v = static_cast<std::uint32_t>(y);
    return static_cast<Colour>((u * 0x9E3779U + v * 0x7F4A7CU) & 0xFFFFFFU);
}
// With pure white, which the picture shows through, here and there.
Colour Grass(std::int32_t x, std::int32_t y) {
    return (x * 7 + y * 3) % 11 == 0 ? kWhite
                                     : static_cast<Colour>(0x102000 + x % 200 * 0x100 + y % 256);
}
// What was in the frame before: none of it may stay where the board is drawn, all of it elsewhere.
Colour Before(std::int32_t x, std::int32_t y) {
    return static_cast<Colour>(0x5A0000 + (x * 31 + y * 17) % 0xFFFF);
}

platform::Image Painted(std::int32_t width, std::int32_t height,
                        Colour (*paint)(std::int32_t, std::int32_t)) {
    platform::Image image;
    image.SetSize(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) image.SetPixel(x, y, paint(x, y));
    return image;
}

// A white rabbit with the skin's see-through colour around it and through it.
platform::Image RabbitTile(std::int32_t side) {
    platform::Image tile;
    tile.SetSize(side, side);
    for (std::int32_t y = 0; y < side; ++y) {
        for (std::int32_t x = 0; x < side; ++x) {
            const bool clear = x < 2 || y < 2 || x >= side - 2 || y >= side - 2 || (x + y) % 5 == 0;
            tile.SetPixel(x, y, clear ? skinKeyColor : static_cast<Colour>(0xF0E0D0 - x - y));
        }
    }
    tile.transparentColour = skinKeyColor;
    tile.transparent = true;
    return tile;
}

using Rabbits = std::array<Cell, 5>;
constexpr Rabbits kCorners = {{{1, 1}, {24, 1}, {1, 16}, {24, 16}, {12, 8}}};
constexpr Rabbits kAdjacent = {{{5, 5}, {6, 5}, {5, 6}, {24, 16}, {23, 16}}};
constexpr Rabbits kWaiting = {};  // before the first game, all on (0, 0)

bool Closed(Cell) {
    return false;
}
bool Edges(Cell c) {
    return c.x == 1 || c.x == GridWidth || c.y == 1 || c.y == GridHeight;
}
bool EveryOther(Cell c) {
    return (c.x + c.y) % 2 == 0;
}
bool ThirdColumns(Cell c) {
    return c.x % 3 == 0;
}
bool AllButOne(Cell c) {
    return !(c == Cell{7, 9});
}
bool Won(Cell) {
    return true;
}

struct BoardCase {
    const char* name;
    bool skin;
    Size picture, grass;
    std::int32_t rabbitSide;  // the skin's rabbit tile; none at 0
    bool (*open)(Cell);
    Rabbits rabbits;
};

constexpr Size kPicture{600, 400};  // as a level picture is
constexpr Size kBoardSized{601, 401};
constexpr Size kSmall{300, 200};

// Which cells are open, where the rabbits are, and the pictures: larger than the board, smaller,
// none at all.
const BoardCase kBoards[] = {
    {"plain, all covered", false, kPicture, {}, 0, Closed, kCorners},
    {"plain, edges open, larger picture", false, {700, 500}, {}, 0, Edges, kAdjacent},
    {"plain, every other open, smaller picture", false, kSmall, {}, 0, EveryOther, kCorners},
    {"plain, all but one open, no picture", false, {}, {}, 0, AllButOne, kAdjacent},
    {"plain, before the first game", false, kPicture, {}, 0, Closed, kWaiting},
    {"plain, won", false, kPicture, {}, 0, Won, kCorners},
    {"skin, third columns open", true, kPicture, kBoardSized, 26, ThirdColumns, kCorners},
    {"skin, edges open, larger grass", true, kPicture, {608, 408}, 26, Edges, kAdjacent},
    {"skin, every other open, smaller", true, kSmall, kSmall, 26, EveryOther, kCorners},
    {"skin, all but one open, narrow grass", true, kPicture, {100, 401}, 26, AllButOne, kCorners},
    {"skin, rabbits larger than a cell", true, kBoardSized, kBoardSized, 40, Edges, kAdjacent},
    {"skin, neither grass nor tiles", true, kPicture, {}, 0, EveryOther, kCorners},
    {"skin, before the first game", true, kPicture, kBoardSized, 26, Closed, kWaiting},
    {"skin, won", true, kPicture, kBoardSized, 26, Won, kCorners},
};

// Whole, single rows, rows either side of a cell's outline, runs reaching past the frame, none.
constexpr Rows kRows[] = {kAllRows,   {0, 1},     {0, 25},  {0, 26},    {24, 26},
                          {25, 26},   {26, 50},   {13, 38}, {200, 201}, {375, 401},
                          {399, 401}, {400, 401}, {-3, 5},  {390, 999}, {}};

// The pictures and the game of a case.
struct Board {
    Images images;
    GameState s;

    Board(platform::Fonts& fonts, const BoardCase& c) : images(&fonts) {
        images.PictureImage = Painted(c.picture.width, c.picture.height, Picture);
        images.GrassImage = Painted(c.grass.width, c.grass.height, Grass);
        if (c.rabbitSide > 0) images.SkinTiles[tileRabbitWhite] = RabbitTile(c.rabbitSide);
        for (std::int32_t i = 1; i <= CellCount; ++i) {
            s.coverList[i] = {(i - 1) % GridWidth + 1, (i - 1) / GridWidth + 1};
        }
        s.coveredCount = CellCount;
        Uncover(c.open);
        for (std::int32_t i = 1; i <= 5; ++i) s.rabbits[i] = c.rabbits[i - 1];
    }
    void Uncover(bool (*open)(Cell)) {
        for (std::int32_t y = 1; y <= GridHeight; ++y)
            for (std::int32_t x = 1; x <= GridWidth; ++x)
                if (open({x, y})) UncoverCell(s, {x, y});
    }
};

bool RowEqual(const platform::Image& a, const platform::Image& b, std::int32_t y) {
    const auto at = static_cast<std::size_t>(y) * FrameWidth;
    return std::memcmp(a.Pixels() + at, b.Pixels() + at, FrameWidth * sizeof(std::uint32_t)) == 0;
}

std::string FirstDifference(const platform::Image& a, const platform::Image& b, std::int32_t y) {
    for (std::int32_t x = 0; x < FrameWidth; ++x) {
        if (a.PixelAt(x, y) != b.PixelAt(x, y)) return std::to_string(x) + "," + std::to_string(y);
    }
    return "nowhere";
}

// Rows `rows` of the frame are those of `board`, the others those of `before`.
void ExpectRowsOf(const platform::Image& frame, const platform::Image& board, Rows rows,
                  const platform::Image& before, const std::string& at) {
    for (std::int32_t y = 0; y < FrameHeight; ++y) {
        const bool inside = y >= rows.top && y < rows.bottom;
        const platform::Image& expected = inside ? board : before;
        ASSERT_TRUE(RowEqual(frame, expected, y))
            << at << ": " << (inside ? "not the board" : "drawn over") << " at "
            << FirstDifference(frame, expected, y);
    }
}

// The board drawn into any rows of the frame, one run of rows after another as frames draw it,
// has there the pixels of the board as it was kept whole, and leaves every other row of the
// frame, and the frame's pen, brush and font, as they were.
TEST(BoardRows, DrawnRowsHoldTheKeptBoardsPixelsAndNothingElseChanges) {
    platform::Fonts fonts;
    const platform::Image before = Painted(FrameWidth, FrameHeight, Before);
    for (const BoardCase& c : kBoards) {
        const Board b(fonts, c);
        const platform::Image kept = testing::KeptBoard(b.images, b.s, c.skin, &fonts);
        BoardDrawing drawing;
        for (const Rows rows : kRows) {
            const std::string at = std::string(c.name) + ", rows " + std::to_string(rows.top) +
                                   " to " + std::to_string(rows.bottom);
            platform::Image frame(&fonts);
            frame.Assign(before);
            // Left by whoever drew last: none of it is the board's.
            frame.pen = {kLime, 3};
            frame.brush = kNavy;
            frame.font.size = 18;
            frame.font.bold = true;
            frame.TakeDrawnRows();
            drawing.Draw(frame, b.images, b.s, c.skin, rows);

            const Rows drawn = frame.TakeDrawnRows();
            EXPECT_TRUE(drawn.Empty() || (drawn.top >= rows.top && drawn.bottom <= rows.bottom))
                << at << ": drawn " << drawn.top << " to " << drawn.bottom;
            EXPECT_EQ(frame.pen.colour, kLime) << at;
            EXPECT_EQ(frame.pen.width, 3) << at;
            EXPECT_EQ(frame.brush, kNavy) << at;
            EXPECT_EQ(frame.font.size, 18) << at;
            EXPECT_TRUE(frame.font.bold) << at;
            ExpectRowsOf(frame, kept, rows, before, at);
        }
    }
}

// What the drawing keeps of the cover goes with the board it was told of: after a bite it is
// told of, and after the other look, the rows drawn are the new board's.
TEST(BoardRows, KeptCoverFollowsTheBoardItIsToldOf) {
    platform::Fonts fonts;
    for (const bool skin : {false, true}) {
        Board b(fonts, {"", skin, kPicture, kBoardSized, 26, Closed, kCorners});
        platform::Image frame(&fonts);
        frame.SetSize(FrameWidth, FrameHeight);
        BoardDrawing drawing;
        drawing.Draw(frame, b.images, b.s, skin);
        const platform::Image before = frame;
        b.Uncover(Edges);
        drawing.Forget();
        drawing.Draw(frame, b.images, b.s, skin, {0, 60});
        ExpectRowsOf(frame, testing::KeptBoard(b.images, b.s, skin, &fonts), {0, 60}, before,
                     skin ? "bitten, skin" : "bitten");
        drawing.Draw(frame, b.images, b.s, !skin);
        ExpectRowsOf(frame, testing::KeptBoard(b.images, b.s, !skin, &fonts), kAllRows, before,
                     skin ? "plain after the skin" : "skin after plain");
    }
}

}  // namespace
}  // namespace lapinor
