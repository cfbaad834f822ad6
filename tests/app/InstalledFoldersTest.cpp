/*
 * Checks how a game installed with separate data and player folders finds and stores its files.
 * The first test asks the path resolver alone which folder a game path leads to for reading and
 * for writing. The second runs a whole Application over the same pair of folders: it loads from
 * both, saves, and then looks at which files appeared or changed. The last test covers the choice
 * of the player's folder from environment variables, which are put back when each guard goes out
 * of scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/InstallMode.h"
#include "data/HallOfFameFile.h"
#include "data/LevelSet.h"
#include "data/SettingsFile.h"
#include "platform/GameFolders.h"
#include "support/InstalledGame.h"
#include "support/Pictures.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

namespace fs = std::filesystem;
using testing::GameFolder;
using testing::InstalledGame;
using testing::Near;
using testing::WriteJpeg;

TEST(GameFolders, ThePlayersCopyComesFirstAndWritesGoOnlyToThePlayer) {
    InstalledGame game;
    game.Write(game.data / "levels/lev01.res", "game's");
    game.Write(game.data / "levels/lev02.res", "game's");
    // The only level with regular copies in both folders, so it is the one that shows the player's
    // copy winning.
    game.Write(game.player / "levels/lev02.res", "player's");
    // A FIFO of the player's still stands in front: it is reported as theirs, not passed over.
    ASSERT_EQ(::mkfifo((game.player / "levels/lev03.res").c_str(), 0600), 0);
    // A lookup that skipped the FIFO would land on this regular file and report it as existing.
    game.Write(game.data / "levels/lev03.res", "game's");

    struct Case {
        const char* gamePath;
        const char* file;
        // A reference into the game object above, so the table must not outlive it.
        const fs::path& from;
        bool exists;
    };
    // One row per situation: only the game's copy, both copies, the FIFO in front, and no copy at
    // all. With no copy, reading still names a path, the one in the game's folder.
    const Case cases[] = {
        {"levels\\lev01.res", "levels/lev01.res", game.data, true},
        {"levels\\lev02.res", "levels/lev02.res", game.player, true},
        {"levels\\lev03.res", "levels/lev03.res", game.player, false},
        {"levels\\lev04.res", "levels/lev04.res", game.data, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game.folders.ForReading(c.gamePath), (c.from / c.file).string()) << c.gamePath;
        EXPECT_EQ(game.folders.Exists(c.gamePath), c.exists) << c.gamePath;
        // Holds for lev01 too, which exists only among the game's files: a write goes to the
        // player's folder and not over the original.
        EXPECT_EQ(game.folders.ForWriting(c.gamePath), (game.player / c.file).string());
    }

    // A portable game's paths stay relative, as they have always been written and shown.
    const platform::GameFolders portable;
    EXPECT_FALSE(portable.Installed());
    EXPECT_EQ(portable.ForReading("system\\settings.dat"), "system/settings.dat");
    EXPECT_EQ(portable.ForWriting("system\\settings.dat"), "system/settings.dat");
}

Colour Red(std::int32_t, std::int32_t) {
    return 0xD02020;
}
Colour Blue(std::int32_t, std::int32_t) {
    return 0x2030D0;
}

TEST(GameFolders, AnInstalledGamePlaysThePlayersLevelsAndSavesInTheirFolderOnly) {
    InstalledGame game;
    WriteJpeg((game.data / "levels/lev01.res").string(), 600, 400, Red);
    game.Write(game.data / "levels/levnum.dat", "1\r\n");
    // The player adds a second picture and a count that takes in the game's own as well.
    fs::create_directories(game.player / "levels");
    WriteJpeg((game.player / "levels/lev02.res").string(), 600, 400, Blue);
    game.Write(game.player / "levels/levnum.dat", "2\r\n");
    // Compared again after saving, so a rewrite that leaves the same text can show as well.
    const auto dataBefore = fs::last_write_time(game.data / "levels/levnum.dat");

    platform::HeadlessWindow window;
    Application app(window, game.folders);
    LoadSettings(app.settings, app.folders);
    LoadHallOfFame(app.hallOfFame, app.folders);
    // The player's levnum.dat hides the game's, so the count is 2 and not 1 or their sum.
    app.state.levelCount = ReadLevelCount(app.folders);
    EXPECT_EQ(app.state.levelCount, 2);
    // Each picture is looked up by itself: this one comes from the game's folder although the
    // player has a levels folder too.
    LoadLevelPicture(app.images.PictureImage, app.folders, "levels\\lev01.res",
                     app.state.levelCount);
    EXPECT_TRUE(Near(app.images.PictureImage.PixelAt(300, 200), 0xD02020));
    LoadLevelPicture(app.images.PictureImage, app.folders, "levels\\lev02.res",
                     app.state.levelCount);
    EXPECT_TRUE(Near(app.images.PictureImage.PixelAt(300, 200), 0x2030D0));

    app.settings.playerName = "Ada";
    SaveHallOfFame(app.hallOfFame, app.folders, &app.state.resultAwaitingName);
    SaveSettings(app.settings, app.folders);
    EXPECT_TRUE(fs::is_regular_file(game.player / "system/settings.dat"));
    EXPECT_TRUE(fs::is_regular_file(game.player / "system/hiscores.dat"));
    EXPECT_FALSE(fs::exists(game.data / "system"));
    EXPECT_FALSE(fs::exists(game.root.Path() / "system/settings.dat"));
    EXPECT_EQ(fs::last_write_time(game.data / "levels/levnum.dat"), dataBefore);

    // The next start reads back what was saved.
    Application again(window, game.folders);
    // The second Application has settings of its own, so the name can reach it only through the
    // saved file.
    LoadSettings(again.settings, again.folders);
    EXPECT_EQ(again.settings.playerName, "Ada");
}

// Sets an environment variable for as long as it lives, or takes it away with nullopt.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, as setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set; it is then removed again, which
        // differs from setting it to an empty string.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after a later guard had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GameFolders, ThePlayersFolderFollowsXdgDataHomeWhenItIsAbsolute) {
    struct Case {
        std::optional<std::string> dataHome;
        const char* folder;
    };
    const Case cases[] = {
        {"/srv/me/data", "/srv/me/data/lapinor"},
        {std::nullopt, "/home/ada/.local/share/lapinor"},
        {"", "/home/ada/.local/share/lapinor"},
        // A relative one is no place the desktop would look either.
        {"data", "/home/ada/.local/share/lapinor"},
    };
    ScopedEnv home("HOME", "/home/ada");
    for (const Case& c : cases) {
        // Built afresh for each row and destroyed at its end, while HOME stays fixed for the whole
        // table.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(PlayerFolderFromEnvironment(), c.folder) << c.dataHome.value_or("(unset)");
    }
}

}  // namespace
}  // namespace lapinor
