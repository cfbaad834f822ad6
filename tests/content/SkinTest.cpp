/*
 * Checks the default skin's tiles, its grass picture and the window icon pixel by pixel. A pixel
 * equal to kKey counts as see-through and other tile pixels as drawn. Snake tile names are data
 * here: EdgesOf reads from them which sides of a cell a piece opens, and the seam test uses that
 * to pick the pairs that can meet and compares their touching pixel lines. Head and rabbit tests
 * instead average over chosen pixels, to find where the dark ones lie or which colour leads.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContentFiles.h"

namespace lapinor::content_test {
namespace {

const std::filesystem::path kSkin = kGame / "skins" / "default";
constexpr std::uint32_t kKey = 0x00FF80;  // red 0, green 255, blue 128

// The order matters: the seam test takes indices 0 to 19 as snake pieces, so a new piece belongs
// before the rabbits and that bound must grow with it.
const char* const kTiles[24] = {
    "head_u",   "head_r",   "head_d",       "head_l",     "body_u",       "body_r",
    "body_d",   "body_l",   "tail_u",       "tail_r",     "tail_d",       "tail_l",
    "bend_d2l", "bend_d2r", "bend_u2l",     "bend_u2r",   "bend_r2u",     "bend_l2u",
    "bend_r2d", "bend_l2d", "rabbit_white", "rabbit_red", "rabbit_green", "rabbit_blue"};

// A tile that does not load is reported here, and the caller goes on with a 0 by 0 picture.
Picture Tile(const std::string& name) {
    std::optional<Picture> tile = ReadBmp24(kSkin / (name + ".bmp"));
    EXPECT_TRUE(tile) << name;
    return tile.value_or(Picture{});
}

// Shifts 16, 8 and 0 pick red, green and blue. The signed result lets callers subtract two
// channels without wrapping round.
int Channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

TEST(DefaultSkin, EveryTileIsA26PixelBmpOnTheSeeThroughColour) {
    for (const char* name : kTiles) {
        Picture tile = Tile(name);
        ASSERT_EQ(tile.width, 26) << name;
        ASSERT_EQ(tile.height, 26) << name;
        for (auto [x, y] : {std::pair{0, 0}, {25, 0}, {0, 25}, {25, 25}}) {
            EXPECT_EQ(tile.At(x, y), kKey) << name << " corner " << x << "," << y;
        }
        // Each comparison adds 1 when true. 26 * 26 / 5 is 135 in whole numbers, so at least 136
        // drawn pixels are needed.
        int drawn = 0;
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 26; ++x) drawn += tile.At(x, y) != kKey;
        }
        EXPECT_GT(drawn, 26 * 26 / 5) << name << " draws almost nothing";
    }
}

// A pixel that is nearly the key colour is drawn and shows as a green fringe on the board.
TEST(DefaultSkin, NoPixelIsAShadeOfTheKeyColour) {
    for (const char* name : kTiles) {
        Picture tile = Tile(name);
        for (int y = 0; y < tile.height; ++y) {
            for (int x = 0; x < tile.width; ++x) {
                std::uint32_t c = tile.At(x, y);
                // The band is red below 70, green above 180 and blue from 59 to 197. 0x10F080 lies
                // inside it and fails; the exact key 0x00FF80 is let through by the check below.
                bool nearKey = Channel(c, 16) < 70 && Channel(c, 8) > 180 &&
                               std::abs(Channel(c, 0) - 128) < 70;
                EXPECT_FALSE(nearKey && c != kKey) << name << " at " << x << "," << y;
            }
        }
    }
}

// Which edges of its cell a snake piece joins a neighbour through.
struct Edges {
    bool left = false, right = false, top = false, bottom = false;
};
// With toward set, the side named by the letter opens; without it, the opposite side does. So 'r'
// opens the right side when leaving and the left side when entering.
void Open(Edges& e, char direction, bool toward) {
    // A step in `direction` leaves through that side and enters through the opposite one.
    char side = toward ? direction
                       : (direction == 'u'   ? 'd'
                          : direction == 'd' ? 'u'
                          : direction == 'l' ? 'r'
                                             : 'l');
    (side == 'l' ? e.left : side == 'r' ? e.right : side == 'u' ? e.top : e.bottom) = true;
}
// The letters give the direction of travel. A head opens just the side it came in by, a tail the
// side it leaves by, and a body both. A bend enters by its first letter and leaves by its last:
// bend_r2u has 'r' at index 5, which opens the left side, and ends in 'u', which opens the top.
Edges EdgesOf(const std::string& name) {
    Edges e;
    char last = name.back();
    if (name.starts_with("head_")) Open(e, last, false);
    if (name.starts_with("tail_")) Open(e, last, true);
    if (name.starts_with("body_")) Open(e, last, false), Open(e, last, true);
    if (name.starts_with("bend_")) Open(e, name[5], false), Open(e, last, true);
    return e;
}

// Neighbouring cells share a pixel line: a piece's last column is its right neighbour's first.
// Whichever is drawn last, the line must look the same, or the snake shows a seam.
TEST(DefaultSkin, SnakePiecesJoinSeamlesslyAtTheCellPitch) {
    int joins = 0;
    // Ordered pairs, a piece with itself included, because a is the left or upper cell and b the
    // right or lower one.
    for (int a = 0; a < 20; ++a) {
        for (int b = 0; b < 20; ++b) {
            Edges ea = EdgesOf(kTiles[a]), eb = EdgesOf(kTiles[b]);
            Picture pa = Tile(kTiles[a]), pb = Tile(kTiles[b]);
            for (bool across : {true, false}) {
                if (across ? !(ea.right && eb.left) : !(ea.bottom && eb.top)) continue;
                ++joins;
                for (int i = 0; i < 26; ++i) {
                    // The last column or row of a lies on the first column or row of b.
                    std::uint32_t ca = across ? pa.At(25, i) : pa.At(i, 25);
                    std::uint32_t cb = across ? pb.At(0, i) : pb.At(i, 0);
                    // The outline must agree exactly, while the colours may differ by up to 40 per
                    // channel.
                    ASSERT_EQ(ca == kKey, cb == kKey)
                        << kTiles[a] << (across ? " then right " : " then below ") << kTiles[b]
                        << " at " << i;
                    for (int shift : {0, 8, 16}) {
                        EXPECT_LE(std::abs(Channel(ca, shift) - Channel(cb, shift)), 40)
                            << kTiles[a] << (across ? " then right " : " then below ") << kTiles[b]
                            << " at " << i;
                    }
                }
            }
        }
    }
    // Eight pieces open to each side; for the right side these are head_l, tail_r, two bodies and
    // four bends. That makes 64 pairs across and 64 down, and the count shows that the name
    // parsing really selected them.
    EXPECT_EQ(joins, 2 * 8 * 8);
}

TEST(DefaultSkin, HeadsLookTheWayTheSnakeMoves) {
    struct Case {
        const char* tile;
        int dx, dy;
    };
    for (Case c : {Case{"head_r", 1, 0}, {"head_l", -1, 0}, {"head_u", 0, -1}, {"head_d", 0, 1}}) {
        Picture tile = Tile(c.tile);
        // The pupils are the darkest pixels; together they sit toward the front of the head.
        double sx = 0, sy = 0;
        int count = 0;
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 26; ++x) {
                std::uint32_t p = tile.At(x, y);
                if (Channel(p, 16) < 40 && Channel(p, 8) < 40 && Channel(p, 0) < 40) {
                    sx += x, sy += y, ++count;
                }
            }
        }
        // Also keeps the averages below from dividing by zero.
        ASSERT_GT(count, 2) << c.tile;
        // 12.5 is the middle of pixels 0 to 25. The offset of the dark pixels' centre is projected
        // on the direction of travel: for head_l a mean x of 8 gives (8 - 12.5) * -1 = 4.5, which
        // passes.
        double forward = (sx / count - 12.5) * c.dx + (sy / count - 12.5) * c.dy;
        EXPECT_GT(forward, 3.0) << c.tile;
    }
}

TEST(DefaultSkin, RabbitsWearTheColoursOfTheirKinds) {
    struct Case {
        const char* tile;
        int shift;  // the channel that must lead; -1 for white
    };
    for (Case c :
         {Case{"rabbit_white", -1}, {"rabbit_red", 16}, {"rabbit_green", 8}, {"rabbit_blue", 0}}) {
        Picture tile = Tile(c.tile);
        double sum[3] = {0, 0, 0};
        int count = 0;
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 26; ++x) {
                std::uint32_t p = tile.At(x, y);
                // The key colour's strong green would pull every average towards green.
                if (p == kKey) continue;
                // k = 0, 1, 2 gives shifts 16, 8, 0, so sum holds red, green, blue in that order.
                for (int k = 0; k < 3; ++k) sum[k] += Channel(p, 16 - 8 * k);
                ++count;
            }
        }
        ASSERT_GT(count, 0);
        double r = sum[0] / count, g = sum[1] / count, b = sum[2] / count;
        if (c.shift < 0) {
            // White means bright in every channel and nearly neutral: averages of 200, 190 and 180
            // pass with a gap of 20.
            EXPECT_GT(std::min({r, g, b}), 130.0) << c.tile;
            EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 30.0) << c.tile;
        } else {
            double lead = c.shift == 16 ? r : c.shift == 8 ? g : b;
            // The lead is measured against the stronger of the other two, so yellow does not pass
            // for red.
            double others = c.shift == 16  ? std::max(g, b)
                            : c.shift == 8 ? std::max(r, b)
                                           : std::max(r, g);
            EXPECT_GT(lead - others, 30.0) << c.tile;
        }
    }
}

// White grass pixels let the picture through, so the lawn must have none.
TEST(DefaultSkin, GrassCoversTheWholeBoardWithoutSeeThroughWhite) {
    std::optional<Picture> grass = DecodeJpeg(kSkin / "grass.jpg");
    ASSERT_TRUE(grass);
    EXPECT_GE(grass->width, 601);
    EXPECT_GE(grass->height, 401);
    for (int y = 0; y < grass->height; ++y) {
        for (int x = 0; x < grass->width; ++x) {
            // Just the exact value 0xFFFFFF fails, and the assert ends the test at the first such
            // pixel.
            ASSERT_NE(grass->At(x, y), 0xFFFFFFu) << x << "," << y;
        }
    }
}

TEST(WindowIcon, IsA32PixelBmpWithSeeThroughCorners) {
    std::optional<Picture> icon = ReadBmp24(kGame / "system" / "icon.bmp");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
        EXPECT_EQ(icon->At(x, y), kKey);
    }
    int drawn = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) drawn += icon->At(x, y) != kKey;
    }
    EXPECT_GT(drawn, 200);
}

}  // namespace
}  // namespace lapinor::content_test
