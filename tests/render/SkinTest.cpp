/*
 * Skin folders are written into a test game's own folder, loaded by start-up, LoadSkin or
 * ApplySkin, and judged by the flags, settings and pixels they leave. The first tests cover
 * loading: complete folders, missing or broken files, and names that point elsewhere. The later
 * ones use SkinnedGame, which has a skin, a level picture and a new game ready, and read back the
 * board it draws. Files must be on disk before Start, which loads the skin, so the games are made
 * unstarted. Colours that come from JPEG files may shift a little and are compared with Near.
 */
#include "app/Shell.h"
#include "render/Skin.h"

#include <gtest/gtest.h>

#include "game/NewGame.h"
#include "render/BoardDrawing.h"
#include "render/SkinTiles.h"
#include "support/KeptBoard.h"
#include "support/Pictures.h"
#include "support/SkinFolder.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::Near;
using testing::TestGame;
using testing::TileColour;
using testing::WriteSkin;

// Pixel (12, 12) is about the middle of a 26-pixel tile, inside its see-through border.
Colour TileCentre(const Application& app, std::size_t tile) {
    return app.images.SkinTiles[tile].PixelAt(12, 12);
}

TEST(Skin, CompleteFolderLoadsAtStartUp) {
    TestGame game(5, false);
    WriteSkin(game.folder.Path() / "skins/default");
    game.Start();
    EXPECT_TRUE(game.app->skinLoaded);
    EXPECT_TRUE(game.app->settings.useSkin);  // a first run starts with the skin on
    EXPECT_TRUE(Near(game.app->images.GrassImage.PixelAt(300, 200), testing::kGrassColour));
    // A name's place in kSkinTileFiles is also its tile's place in SkinTiles and the number
    // TileColour takes.
    for (std::size_t i = 0; i < kSkinTileFiles.size(); ++i) {
        const platform::Image& tile = game.app->images.SkinTiles[i];
        EXPECT_EQ(tile.Width(), 26) << kSkinTileFiles[i];
        EXPECT_TRUE(tile.transparent);
        EXPECT_EQ(tile.transparentColour, skinKeyColor);
        EXPECT_EQ(TileCentre(*game.app, i), TileColour(i)) << kSkinTileFiles[i];
    }
}

TEST(Skin, AFailedLoadStopsAtTheFirstMissingFile) {
    struct Case {
        const char* missing;
        // How many tiles, counted from the first in kSkinTileFiles, have come from the other skin
        // when loading stops.
        std::size_t replacedTiles;
        bool grassReplaced;
    };
    // The grass is read first, then the tiles in the order of kSkinTileFiles. Without head_d.bmp,
    // number 2 there, the grass and tiles 0 and 1 are the other skin's, while tiles from 2 on stay
    // the default's. Without grass.jpg nothing is replaced.
    const Case cases[] = {
        {"rabbit_blue.bmp", 23, true}, {"grass.jpg", 0, false}, {"head_d.bmp", 2, true}};
    for (const Case& c : cases) {
        TestGame game(5, false);
        WriteSkin(game.folder.Path() / "skins/default");
        // The second skin's tiles get shifted colours, so that each tile tells which folder it
        // came from.
        WriteSkin(game.folder.Path() / "skins/other", 0x010000);
        game.folder.Write("skins/other/grass.jpg", "");  // replaced below with a darker grass
        testing::WriteJpeg((game.folder.Path() / "skins/other/grass.jpg").string(), 601, 401,
                           [](std::int32_t, std::int32_t) { return Colour{0x101010}; });
        // Removed last, because the missing file may be the grass that was just written.
        std::filesystem::remove(game.folder.Path() / "skins/other" / c.missing);
        // Start-up loads the default skin. The name changes only afterwards, so the failing load
        // runs over a complete set of pictures and what it leaves alone can be recognised.
        game.Start();
        game.app->settings.skinName = "other";
        SCOPED_TRACE(c.missing);
        // Called directly, since ApplySkin would also change the settings on a failure.
        EXPECT_FALSE(LoadSkin(game.app->folders, game.app->settings.skinName, game.app->images));
        for (std::size_t i = 0; i < kSkinTileFiles.size(); ++i) {
            Colour expected = i < c.replacedTiles ? TileColour(i, 0x010000) : TileColour(i);
            EXPECT_EQ(TileCentre(*game.app, i), expected) << kSkinTileFiles[i];
        }
        EXPECT_EQ(Near(game.app->images.GrassImage.PixelAt(5, 5), 0x101010), c.grassReplaced);
    }
}

TEST(Skin, FilesThatAreNoPicturesCountAsMissing) {
    for (const char* broken : {"grass.jpg", "tail_l.bmp", "rabbit_red.bmp"}) {
        TestGame game(5, false);
        WriteSkin(game.folder.Path() / "skins/default");
        // Made a std::string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(broken) == "rabbit_red.bmp") {
            // A picture of no pixels at all.
            testing::WriteBmp((game.folder.Path() / "skins/default" / broken).string(), 0, 0,
                              [](std::int32_t, std::int32_t) { return kBlack; });
        } else {
            game.folder.Write(std::string("skins/default/") + broken, "not a picture at all");
        }
        game.Start();
        EXPECT_FALSE(game.app->skinLoaded) << broken;
        EXPECT_FALSE(game.app->settings.useSkin) << broken;
    }
}

// A hand-edited settings file could name a folder outside "skins"; such a name loads nothing
// and stays in the settings as it was written.
TEST(Skin, NamesLeavingTheSkinsFolderAreRefused) {
    const char* names[] = {"", "../evil", "..", "/tmp", "sub/evil", "sub\\evil", "..\\evil"};
    for (const char* name : names) {
        TestGame game(5, false);
        // Both folders hold complete skins, so "../evil" and "sub/evil" would load if the name
        // were simply joined to the skins folder. The refusal must come from the name, not from
        // missing files.
        WriteSkin(game.folder.Path() / "evil");
        WriteSkin(game.folder.Path() / "skins/sub/evil");
        // The skin's name is the fifth line of the settings file, which has to be in place before
        // Start reads it.
        game.folder.Write("system/settings.dat", std::string("1.6b\r\nA\r\nTRUE\r\nFALSE\r\n") +
                                                     name + "\r\nTRUE\r\nTRUE\r\n1000\r\n1000\r\n");
        game.Start();
        EXPECT_FALSE(game.app->skinLoaded) << name;
        EXPECT_FALSE(game.app->settings.useSkin) << name;
        // Start-up keeps a refused name, unlike ApplySkin, which puts "default" in place of one
        // that fails.
        EXPECT_EQ(game.app->settings.skinName, name);
        EXPECT_TRUE(game.app->images.SkinTiles[0].Empty()) << name;
    }
}

TEST(Skin, TryingABadNameFallsBackAndTryingAgainLoadsTheDefault) {
    TestGame game(5, false);
    WriteSkin(game.folder.Path() / "skins/default");
    game.Start();
    game.app->settings.skinName = "nosuch";
    ApplySkin(*game.app);
    EXPECT_FALSE(game.app->skinLoaded);
    EXPECT_FALSE(game.app->settings.useSkin);
    EXPECT_EQ(game.app->settings.skinName, "default");
    // The failed call left the name "default" and the skin switched off. The second call therefore
    // finds the default folder, and it turns useSkin back on by itself.
    ApplySkin(*game.app);
    EXPECT_TRUE(game.app->skinLoaded);
    EXPECT_TRUE(game.app->settings.useSkin);
}

// A started game with a skin and a new game begun. The level picture is one plain colour unlike
// the grass, so a single board pixel tells whether a cell is covered (grass) or open (0xE0C0A0).
struct SkinnedGame : TestGame {
    SkinnedGame() : TestGame(5, false) {
        WriteSkin(folder.Path() / "skins/default");
        testing::WriteJpeg((folder.Path() / "levels/lev01.res").string(), 600, 400,
                           [](std::int32_t, std::int32_t) { return Colour{0xE0C0A0}; });
        folder.Write("levels/levnum.dat", "1\r\n");
        Start();
        NewGame(app->game);
    }
    // The board as the game stands, drawn whole by itself.
    platform::Image Board() {
        platform::Image board(&app->fonts);
        board.SetSize(FrameWidth, FrameHeight);
        // A new BoardDrawing for each call: one kept between calls holds on to its cover until
        // Forget, and the tests here change the cover list and the grass directly.
        BoardDrawing().Draw(board, app->images, app->state, app->settings.useSkin);
        return board;
    }
    bool IsRabbit(Cell c) const {
        for (std::int32_t i = 1; i <= 5; ++i)
            if (app->state.rabbits[i] == c) return true;
        return false;
    }
};

TEST(Skin, BoardShowsGrassAndRabbitTiles) {
    SkinnedGame game;
    ASSERT_TRUE(game.app->settings.useSkin);
    const platform::Image board = game.Board();
    // Nothing is uncovered yet in a new game, so each of the 24 x 16 cells must show either grass
    // or a rabbit.
    for (std::int32_t y = 1; y <= GridHeight; ++y) {
        for (std::int32_t x = 1; x <= GridWidth; ++x) {
            Rect r = CellRect({x, y});
            if (game.IsRabbit({x, y})) {
                EXPECT_EQ(board.PixelAt(r.left + 12, r.top + 12), TileColour(tileRabbitWhite));
                // The tile's see-through border shows the grass.
                EXPECT_TRUE(Near(board.PixelAt(r.left + 1, r.top + 1), testing::kGrassColour));
            } else {
                EXPECT_TRUE(Near(board.PixelAt(r.left + 12, r.top + 12), testing::kGrassColour));
            }
        }
    }
}

TEST(Skin, AnUncoveredCellShowsThePictureOutlineIncluded) {
    SkinnedGame game;
    GameState& s = game.app->state;
    std::int32_t k = 1;
    // Cells in the first and last columns are passed over because the checks at the end look one
    // pixel beyond the cell on both sides, which has to be on the board. At most 32 edge cells and
    // 5 rabbits are skipped, so a full list of 384 always yields a cell.
    while (game.IsRabbit(s.coverList[k]) ||
           (s.coverList[k].x == 1 || s.coverList[k].x == GridWidth))
        ++k;
    Cell cell = s.coverList[k];
    // Entries 1 to coveredCount of the list are the covered cells. Swapping the chosen one with
    // the last of them and then lowering the count opens just that cell: with 384 covered, entry k
    // trades places with entry 384 and 383 remain. Lowering the count first would swap with the
    // wrong entry.
    std::swap(s.coverList[k], s.coverList[s.coveredCount]);
    --s.coveredCount;
    const platform::Image board = game.Board();
    Rect r = CellRect(cell);
    for (std::int32_t py = r.top; py < r.bottom; ++py) {
        for (std::int32_t px = r.left; px < r.right; ++px) {
            ASSERT_TRUE(Near(board.PixelAt(px, py), 0xE0C0A0)) << px << "," << py;
        }
    }
    EXPECT_TRUE(Near(board.PixelAt(r.left - 1, r.top + 12), testing::kGrassColour));
    EXPECT_TRUE(Near(board.PixelAt(r.right, r.top + 12), testing::kGrassColour));
}

TEST(Skin, WhiteGrassIsSeeThrough) {
    SkinnedGame game;
    // Set in the loaded image rather than in the file, since only exact white is see-through and a
    // JPEG might not keep it. The pixel beside it must stay grass.
    game.app->images.GrassImage.SetPixel(300, 200, kWhite);
    const platform::Image board = game.Board();
    EXPECT_TRUE(Near(board.PixelAt(300, 200), 0xE0C0A0));
    EXPECT_TRUE(Near(board.PixelAt(301, 200), testing::kGrassColour));
}

// The cover drawn a row at a time has every pixel the mask gave: grass larger, as large and
// smaller than the board, white grass, cells uncovered at the edges and in the middle.
TEST(Skin, TheCoverHasTheMasksPixels) {
    struct Case {
        const char* name;
        std::int32_t grassWidth, grassHeight;
        // Cells opened from the end of the cover list.
        std::int32_t uncovered;
    };
    const Case cases[] = {{"board-sized grass, all covered", 601, 401, 0},
                          {"board-sized grass, a third uncovered", 601, 401, 128},
                          {"larger grass, all but one uncovered", 700, 500, 383},
                          {"smaller grass, half uncovered", 300, 200, 192},
                          {"narrow grass, ten uncovered", 100, 401, 10}};
    for (const Case& c : cases) {
        SkinnedGame game;
        Images& images = game.app->images;
        GameState& s = game.app->state;
        images.GrassImage.SetSize(c.grassWidth, c.grassHeight);
        for (std::int32_t y = 0; y < c.grassHeight; ++y) {
            for (std::int32_t x = 0; x < c.grassWidth; ++x) {
                // White falls on every eleventh pixel of a row, at another offset in the next: x =
                // 0, 11, 22 in row 0, but x = 9, 20 in row 1.
                const bool white = (x * 7 + y * 3) % 11 == 0;
                // The middle byte reaches at most 0x20 + 199 = 231, so it never carries into the
                // top one, and no coloured pixel turns white by accident.
                images.GrassImage.SetPixel(
                    x, y,
                    white ? kWhite : static_cast<Colour>(0x102000 + (x % 200) * 0x100 + y % 256));
            }
        }
        // Lowering the count alone opens the cells past it: with 128 uncovered, entries 257 to 384
        // are open. The list itself needs no change.
        s.coveredCount = CellCount - c.uncovered;
        const platform::Image board = game.Board();
        const platform::Image expected = testing::KeptBoard(images, s, true, &game.app->fonts);
        std::int32_t differing = 0;
        for (std::int32_t y = 0; y < FrameHeight; ++y) {
            for (std::int32_t x = 0; x < FrameWidth; ++x) {
                // Counted instead of asserted one by one, so a bad case gives one failure with its
                // extent, not up to 241001 of them.
                differing += board.PixelAt(x, y) != expected.PixelAt(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

}  // namespace
}  // namespace lapinor
