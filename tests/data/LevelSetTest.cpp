/*
 * Checks how the game picks and loads its level pictures. ReadLevelCount takes the count from
 * levels/levnum.dat, a random number below that count plus 1 gives the level, LevelPicturePath
 * turns it into a path, and LoadLevelPicture decodes that file into PictureImage. The load is
 * given the count too, since it goes on to other levels when a picture cannot be used.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/LevelSet.h"
#include "game/NewGame.h"
#include "support/Pictures.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::GameFolder;
using testing::Near;
using testing::TestGame;
using testing::WriteJpeg;

// Returns the count the game would start with for this file content. Null writes no count file at
// all, which is a different case from an empty one.
std::int32_t CountFrom(const char* file) {
    GameFolder folder;
    if (file != nullptr) folder.Write("levels/levnum.dat", file);
    platform::HeadlessWindow window;
    Application app(window);
    app.state.levelCount = ReadLevelCount(app.folders);
    return app.state.levelCount;
}

TEST(LevelSet, CountComesFromTheFirstLine) {
    struct Case {
        const char* file;
        std::int32_t count;
    };
    // An empty file leaves the default of 5, but an empty first line counts as 0. Leading spaces
    // and words after the number are ignored, and a negative count is passed on as it is, so
    // whoever draws a level has to cope with it.
    const Case cases[] = {
        {nullptr, 5},
        {"", 5},
        {"12\r\n", 12},
        {"3\r\nanything\r\n99\r\n", 3},
        {"\r\n", 0},
        {"  7 pics\r\n", 7},
        {"-4\r\n", -4},
        // Not a number, or too big for 32 bits: the default stays.
        {"twelve\r\n", 5},
        {"99999999999\r\n", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountFrom(c.file), c.count) << (c.file ? c.file : "(none)");
}

TEST(LevelSet, PathsHaveTwoDigitsAtLeast) {
    struct Case {
        std::int32_t number;
        const char* path;
    };
    for (Case c : {Case{1, "levels\\lev01.res"}, Case{9, "levels\\lev09.res"},
                   Case{10, "levels\\lev10.res"}, Case{12, "levels\\lev12.res"}}) {
        EXPECT_EQ(LevelPicturePath(c.number), c.path);
    }
}

// Counts of 0 and below must still lead to level 1, so Below has to give 0 for them.
TEST(LevelSet, EveryPictureOfTheCountComesUpAndNoOther) {
    struct Case {
        std::int32_t count;
        std::set<std::string> paths;
    };
    const Case cases[] = {
        {12,
         {"levels\\lev01.res", "levels\\lev02.res", "levels\\lev03.res", "levels\\lev04.res",
          "levels\\lev05.res", "levels\\lev06.res", "levels\\lev07.res", "levels\\lev08.res",
          "levels\\lev09.res", "levels\\lev10.res", "levels\\lev11.res", "levels\\lev12.res"}},
        {0, {"levels\\lev01.res"}},
        {-3, {"levels\\lev01.res"}},
    };
    for (const Case& c : cases) {
        platform::HeadlessWindow window;
        Application app(window);
        // A fixed seed makes the draws the same on every run. With 600 draws over 12 pictures each
        // comes up about 50 times, so a missing one means a wrong range and not bad luck.
        app.random.Restart(11);
        app.state.levelCount = c.count;
        std::set<std::string> seen;
        for (int i = 0; i < 600; ++i)
            seen.insert(LevelPicturePath(app.random.Below(app.state.levelCount) + 1));
        EXPECT_EQ(seen, c.paths) << c.count;
    }
}

// The colour changes at x = 300, the middle of a picture 600 wide. The points checked, 100 and
// 500, lie far from that edge, where JPEG compression blurs.
Colour Stripes(std::int32_t x, std::int32_t) {
    return x < 300 ? 0x2040C0 : 0xC08020;
}
Colour Green(std::int32_t, std::int32_t) {
    return 0x20B020;
}

TEST(LevelSet, PictureIsDecodedAtItsOwnSizeWhateverItsName) {
    TestGame game;
    WriteJpeg((game.folder.Path() / "levels/lev01.res").string(), 600, 400, Stripes);
    WriteJpeg((game.folder.Path() / "levels/lev02.res").string(), 300, 200, Green);
    LoadLevelPicture(game.app->images.PictureImage, game.app->folders, "levels\\lev01.res",
                     game.app->state.levelCount);
    // Refers to the image both loads fill, so the checks after the second load see the new picture
    // and its size.
    const platform::Image& picture = game.app->images.PictureImage;
    ASSERT_EQ(picture.Width(), 600);
    ASSERT_EQ(picture.Height(), 400);
    EXPECT_TRUE(Near(picture.PixelAt(100, 100), 0x2040C0));
    EXPECT_TRUE(Near(picture.PixelAt(500, 300), 0xC08020));
    LoadLevelPicture(game.app->images.PictureImage, game.app->folders, "levels\\lev02.res",
                     game.app->state.levelCount);
    EXPECT_EQ(picture.Width(), 300);
    EXPECT_EQ(picture.Height(), 200);
}

// A broken or foreign file where a picture should be used to stop the game; now the next
// picture is taken, and with none at all the game is played on black.
TEST(LevelSet, BrokenPicturesFallBackToTheNextOneOrToBlack) {
    struct Case {
        const char* name;
        bool truncated;
        bool text;
        bool second;
        Colour expect;
    };
    // Level 3 is counted but has no file in any case, so the search also has to get past a missing
    // picture. With nothing to load, the result is black.
    const Case cases[] = {
        {"truncated first, good second", true, false, true, 0x20B020},
        {"text first, good second", false, true, true, 0x20B020},
        {"nothing loads", true, false, false, kBlack},
        {"nothing there at all", false, false, false, kBlack},
    };
    for (const Case& c : cases) {
        TestGame game;
        const std::string first = (game.folder.Path() / "levels/lev01.res").string();
        if (c.truncated) {
            WriteJpeg(first, 600, 400, Stripes);
            // Half the file still starts like a JPEG, so it is the decoding that fails, unlike the
            // text case, which is no picture from its first byte.
            std::filesystem::resize_file(first, std::filesystem::file_size(first) / 2);
        }
        if (c.text) game.folder.Write("levels/lev01.res", "this is not a picture\r\n");
        if (c.second)
            WriteJpeg((game.folder.Path() / "levels/lev02.res").string(), 600, 400, Green);
        game.folder.Write("levels/levnum.dat", "3\r\n");
        game.app->state.levelCount = 3;
        LoadLevelPicture(game.app->images.PictureImage, game.app->folders, "levels\\lev01.res",
                         game.app->state.levelCount);
        const platform::Image& picture = game.app->images.PictureImage;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(picture.Width(), 600);
        EXPECT_EQ(picture.Height(), 400);
        EXPECT_TRUE(Near(picture.PixelAt(50, 50), c.expect));
        EXPECT_TRUE(Near(picture.PixelAt(550, 350), c.expect));
    }
}

TEST(LevelSet, NewGameWithoutAnyPictureStillStarts) {
    TestGame game;
    // The first level is no JPEG, yet NewGame must reach play with a picture of the full width.
    game.folder.Write("levels/lev01.res", "GIF89a");
    NewGame(game.app->game);
    EXPECT_EQ(game.app->state.screenMode, smPlaying);
    EXPECT_TRUE(game.app->state.canResume);
    EXPECT_EQ(game.app->images.PictureImage.Width(), 600);
}

}  // namespace
}  // namespace lapinor
