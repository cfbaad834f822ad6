// The data files are plain text that players edit, copy between machines and sometimes break.
// Whatever stands under their names, the player's results are never lost and nothing outside
// the game folder is written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/HallOfFameFile.h"
#include "data/LevelSet.h"
#include "data/SettingsFile.h"
#include "support/Pictures.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

namespace fs = std::filesystem;
using testing::GameFolder;
using testing::TestGame;

constexpr const char* kSettings = "system/settings.dat";
constexpr const char* kHallOfFame = "system/hiscores.dat";

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// Something that is there but cannot be read as a file, made at `path`.
enum class Unreadable { fifo, directory, linkLoop };

void Plant(Unreadable kind, const fs::path& path) {
    switch (kind) {
        case Unreadable::fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Unreadable::directory:
            fs::create_directory(path);
            break;
        case Unreadable::linkLoop:
            fs::create_symlink(path.filename(), path);
            break;
    }
}

bool StillThere(Unreadable kind, const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    switch (kind) {
        case Unreadable::fifo:
            return fs::is_fifo(status);
        case Unreadable::directory:
            return fs::is_directory(status);
        case Unreadable::linkLoop:
            return fs::is_symlink(status) && fs::read_symlink(path) == path.filename();
    }
    return false;
}

// Before, such a file was taken for no file at all and replaced by an empty one at exit.
TEST(HostileDataFiles, AFileThatIsThereButUnreadableIsNeverReplacedAndSaidOnce) {
    for (const char* file : {kSettings, kHallOfFame}) {
        for (Unreadable kind : {Unreadable::fifo, Unreadable::directory, Unreadable::linkLoop}) {
            TestGame game(5, false);
            const fs::path path = game.folder.Path() / file;
            Plant(kind, path);
            ::testing::internal::CaptureStderr();
            game.Start();
            game.RunFor(200);
            game.app->Shutdown();
            const std::string said = ::testing::internal::GetCapturedStderr();
            SCOPED_TRACE(::testing::Message() << file << " planted as " << static_cast<int>(kind));
            EXPECT_TRUE(StillThere(kind, path));
            EXPECT_EQ(Count(said, path.filename().string()), 1u) << said;
            EXPECT_EQ(Count(said, "cannot read"), 1u) << said;
            EXPECT_FALSE(fs::exists(fs::symlink_status(path.string() + ".new")));
        }
    }
}

// A planted link where the save puts its new file used to make the save overwrite whatever the
// link pointed at, and then left the data file itself a link.
TEST(HostileDataFiles, ASaveNeverWritesThroughALinkOrTripsOverAStaleNewFile) {
    for (const char* file : {kSettings, kHallOfFame}) {
        for (bool link : {true, false}) {
            GameFolder elsewhere;  // made first: the game's folder is the working one
            TestGame game;
            const fs::path victim = elsewhere.Path() / "precious.txt";
            elsewhere.Write("precious.txt", "keep me\n");
            const fs::path fresh = game.folder.Path() / (std::string(file) + ".new");
            if (link) {
                fs::create_symlink(victim, fresh);
            } else {
                game.folder.Write(std::string(file) + ".new", "left by a save cut short");
            }
            game.app->settings.playerName = "Saved";
            game.app->Shutdown();
            SCOPED_TRACE(::testing::Message()
                         << file << (link ? " with a link" : " with a stale file"));
            EXPECT_EQ(elsewhere.Read("precious.txt"), "keep me\n");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game.folder.Path() / file)));
            EXPECT_FALSE(fs::exists(fs::symlink_status(fresh)));
            EXPECT_NE(game.folder.Read(kSettings).find("Saved"), std::string::npos);
            EXPECT_EQ(game.folder.Read(kHallOfFame).rfind("//Do NOT modify", 0), 0u);
        }
    }
}

// A settings file of megabytes used to be read whole; a line is now kept only as far as any
// line of the file could be used, and the lines after it still count.
TEST(HostileDataFiles, AnOverlongLineIsCutAndTheLinesAfterItStillRead) {
    GameFolder folder;
    const std::string huge(10 << 20, 'x');
    folder.Write(kSettings, "1.6b\r\n" + huge + "\r\nTRUE\r\nTRUE\r\n" + huge +
                                "\r\nFALSE\r\nTRUE\r\n" + std::string(5000, '0') + "7\r\n300\r\n");
    folder.Write(kHallOfFame, "//\r\n\r\n" + huge + "\r\n55\r\n66\r\n\r\nB\r\n7\r\n8\r\n");
    platform::HeadlessWindow window;
    Application app(window);
    LoadSettings(app.settings, app.folders);
    LoadHallOfFame(app.hallOfFame, app.folders);
    const Settings& s = app.settings;
    EXPECT_EQ(s.playerName, std::string(4096, 'x'));
    EXPECT_TRUE(s.useSkin);
    EXPECT_TRUE(s.showFps);
    EXPECT_EQ(s.skinName.size(), 4096u);
    EXPECT_FALSE(s.soundsOn);
    EXPECT_EQ(s.musicVolume, 7);  // leading zeros, however many, still make a number
    EXPECT_EQ(s.soundVolume, 300);
    ASSERT_EQ(app.hallOfFame.entryCount, 2);
    EXPECT_EQ(app.hallOfFame.entries[1].name.size(), 4096u);
    EXPECT_EQ(app.hallOfFame.entries[1].percent, 55);
    EXPECT_EQ(app.hallOfFame.entries[2].name, "B");
    EXPECT_EQ(app.hallOfFame.entries[2].seconds, 8);
}

// With a count above the thousand names tried, the broken picture's own number could lie beyond
// them, and the fallback then never came round to picture 1.
TEST(HostileDataFiles, TheLevelFallbackTriesEveryNumberItPromises) {
    TestGame game;
    testing::WriteJpeg((game.folder.Path() / "levels/lev01.res").string(), 600, 400,
                       [](std::int32_t, std::int32_t) { return Colour{0x2040C0}; });
    game.app->state.levelCount = 5000;
    for (std::int32_t first : {2, 999, 1000, 1001, 2000, 4999, 5000}) {
        game.app->images.PictureImage.SetSize(1, 1);
        LoadLevelPicture(game.app->images.PictureImage, game.app->folders, LevelPicturePath(first),
                         game.app->state.levelCount);
        SCOPED_TRACE(first);
        EXPECT_EQ(game.app->images.PictureImage.Width(), 600);
        EXPECT_TRUE(testing::Near(game.app->images.PictureImage.PixelAt(300, 200), 0x2040C0));
    }
}

}  // namespace
}  // namespace lapinor
