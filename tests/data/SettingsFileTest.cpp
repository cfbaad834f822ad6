/*
 * Tests how the settings record travels to and from a nine-line text file in the game folder. Some
 * tests call LoadSettings and SaveSettings directly; others drive a whole TestGame through start,
 * frames and shutdown, then read the file back byte for byte. TestGame game(5, false) leaves the
 * start to the test, so a file can be put in place before Start reads it. Failed saves are judged
 * by what reaches stderr and by what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Shell.h"
#include "data/SettingsFile.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::GameFolder;
using testing::TestGame;

constexpr const char* kPath = "system/settings.dat";

TEST(SettingsFile, FirstStartShowsHelpAndTheExitWritesTheDefaults) {
    TestGame first;
    EXPECT_EQ(first.app->state.screenMode, smHelp);
    EXPECT_TRUE(first.app->settings.soundsOn);
    EXPECT_TRUE(first.app->settings.musicOn);
    first.app->Shutdown();
    // No complete skin loaded, so the skin switch is saved off.
    EXPECT_EQ(first.folder.Read(kPath),
              "1.6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n1000\r\n1000\r\n");

    // The new Application is built on the same window and finds the file the first one wrote at
    // Shutdown, so it opens on the main menu instead of the help screen.
    first.app = std::make_unique<Application>(first.window);
    first.Start();
    EXPECT_EQ(first.app->state.screenMode, smMainMenu);
    EXPECT_FALSE(first.app->settings.firstRun);
}

TEST(SettingsFile, SavedRecordLoadsBackTheSame) {
    TestGame game;
    // A reference to the live record, so the edits below are what SaveSettings sees and the reset
    // further down wipes the game's own copy.
    Settings& s = game.app->settings;
    // One byte per Cyrillic letter, with two spaces in a row: the name must come back byte for
    // byte, neither re-encoded nor squeezed.
    s.playerName = "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2  jr";  // "Иван Петров  jr"
    s.useSkin = true;
    s.showFps = true;
    s.skinName = "my_skin2";
    s.soundsOn = false;
    s.musicOn = false;
    s.musicVolume = 250;
    s.soundVolume = 0;
    Settings saved = s;
    SaveSettings(game.app->settings, game.app->folders);
    // Without this reset the checks would pass even if LoadSettings read nothing.
    s = Settings{};
    LoadSettings(game.app->settings, game.app->folders);
    EXPECT_EQ(s.playerName, saved.playerName);
    EXPECT_EQ(s.useSkin, true);
    EXPECT_EQ(s.showFps, true);
    EXPECT_EQ(s.skinName, "my_skin2");
    EXPECT_EQ(s.soundsOn, false);
    EXPECT_EQ(s.musicOn, false);
    EXPECT_EQ(s.musicVolume, 250);
    EXPECT_EQ(s.soundVolume, 0);
    EXPECT_FALSE(s.firstRun);
}

// What a file's lines make of the record; a file was there, so it is never a first run.
struct Expected {
    const char* playerName;
    bool useSkin, showFps;
    const char* skinName;
    bool soundsOn, musicOn;
    std::int32_t musicVolume, soundVolume;
};

struct FileCase {
    const char* name;
    const char* file;
    Expected expected;
};

// Line order: version, player name, useSkin, showFps, skin name, soundsOn, musicOn, music volume,
// sound volume. Lines that are missing keep the defaults. The first two switches turn on only
// where the line contains upper-case TRUE, the last two turn off only where it contains FALSE:
// "isTRUEish" is on, "true" is off, and "no" leaves sound on. A volume is the number at the start
// of its line, so "300 loud" gives 300.
const FileCase kFiles[] = {
    {"empty file", "", {"", false, false, "default", true, true, 1000, 1000}},
    {"four lines",
     "1.6b\r\nBob\r\nTRUE\r\nTRUE\r\n",
     {"Bob", true, true, "default", true, true, 1000, 1000}},
    {"lower-case words",
     "1.6b\r\nBob\r\ntrue\r\nTrue\r\nx\r\nfalse\r\nno\r\n7\r\n8\r\n",
     {"Bob", false, false, "x", true, true, 7, 8}},
    {"words inside lines",
     "v\r\nA\r\nisTRUEish\r\n TRUE\r\nx\r\nnotFALSE\r\n FALSE!\r\n1\r\n2\r\n",
     {"A", true, true, "x", false, false, 1, 2}},
    {"number then words",
     "v\r\nA\r\nFALSE\r\nFALSE\r\nd\r\nTRUE\r\nTRUE\r\n300 loud\r\n  -20\r\n",
     {"A", false, false, "d", true, true, 300, -20}},
    // Volumes that are not numbers, or do not fit in 32 bits, keep their defaults.
    {"volumes that are no numbers",
     "v\r\nA\r\nFALSE\r\nFALSE\r\nd\r\nTRUE\r\nTRUE\r\nloud\r\n99999999999\r\n",
     {"A", false, false, "d", true, true, 1000, 1000}},
    {"lines without breaks at the end",
     "v\nLF only\nTRUE",
     {"LF only", true, false, "default", true, true, 1000, 1000}},
    {"long name loads whole",
     "v\r\nabcdefghijklmnopqrstuvwxyz0123456789\r\n",
     {"abcdefghijklmnopqrstuvwxyz0123456789", false, false, "default", true, true, 1000, 1000}},
};

TEST(SettingsFile, ReadsEachLineByItsOwnRule) {
    for (const FileCase& c : kFiles) {
        GameFolder folder;
        folder.Write(kPath, c.file);
        platform::HeadlessWindow window;
        Application app(window);
        // Called without starting the game, so the record holds what the lines say before any
        // clamping; that is why -20 is expected as it stands.
        LoadSettings(app.settings, app.folders);
        const Settings& s = app.settings;
        // Names the table row in each failure below, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.playerName, c.expected.playerName);
        EXPECT_EQ(s.useSkin, c.expected.useSkin);
        EXPECT_EQ(s.showFps, c.expected.showFps);
        EXPECT_EQ(s.skinName, c.expected.skinName);
        EXPECT_EQ(s.soundsOn, c.expected.soundsOn);
        EXPECT_EQ(s.musicOn, c.expected.musicOn);
        EXPECT_EQ(s.musicVolume, c.expected.musicVolume);
        EXPECT_EQ(s.soundVolume, c.expected.soundVolume);
        EXPECT_EQ(s.firstRun, false);
    }
}

// Start brings volumes into 0 to 1000, so 5000 becomes 1000 and -20 becomes 0, and Shutdown writes
// the corrected numbers back.
TEST(SettingsFile, VolumesAreClampedWhenTheWindowOpensAndSavedSo) {
    TestGame game(5, false);
    game.folder.Write(kPath,
                      "1.6b\r\nA\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n5000\r\n-20\r\n");
    game.Start();
    EXPECT_EQ(game.app->settings.musicVolume, 1000);
    EXPECT_EQ(game.app->settings.soundVolume, 0);
    EXPECT_EQ(game.app->state.screenMode, smMainMenu);
    game.app->Shutdown();
    EXPECT_EQ(game.folder.Read(kPath),
              "1.6b\r\nA\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n1000\r\n0\r\n");
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFileAndSaysSo) {
    TestGame game;
    game.folder.Write(kPath, "old settings\r\n");
    // Something in the way of the new file beside the old one makes the save fail.
    std::filesystem::create_directory(game.folder.Path() / "system/settings.dat.new");
    ::testing::internal::CaptureStderr();
    SaveSettings(game.app->settings, game.app->folders);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.folder.Read(kPath), "old settings\r\n");
    EXPECT_NE(said.find("settings.dat"), std::string::npos);
    // One newline means the failure is reported in exactly one line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

// A changed setting is in the file at once; while a slider is dragged the file is written at most
// once per period, the last value always.
TEST(SettingsFile, AChangeIsInTheFileAtOnceAndQuickChangesSoonAfter) {
    TestGame game(5, false);
    // The seven lines that stay the same throughout; only the two volumes after them vary.
    const std::string before = "1.6b\r\nA\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n";
    game.folder.Write(kPath, before + "1000\r\n1000\r\n");
    game.Start();
    game.Pump();
    EXPECT_EQ(game.folder.Read(kPath), before + "1000\r\n1000\r\n");
    // Each change by hand as a slider's step would make it, the frame painted after it.
    game.app->settings.musicVolume = 600;
    // No save came shortly before, so this frame writes 600 straight away.
    game.Pump();
    EXPECT_EQ(game.folder.Read(kPath), before + "600\r\n1000\r\n");
    // Three changes about 10 ms apart all fall within one save period after the 600 was written,
    // so the file must still hold 600 afterwards.
    for (const std::int32_t volume : {500, 400, 300}) {
        game.app->settings.musicVolume = volume;
        game.Pump();
        game.RunFor(10);
    }
    EXPECT_EQ(game.folder.Read(kPath), before + "600\r\n1000\r\n") << "spaced";
    // Nothing changes any more, yet the waiting value must still be written once the period is
    // over: 300, with 500 and 400 never seen in the file.
    game.RunFor(kSettingsSavePeriod);
    EXPECT_EQ(game.folder.Read(kPath), before + "300\r\n1000\r\n");
}

TEST(SettingsFile, MissingSystemFolderEndsTheGameNormally) {
    TestGame game;
    std::filesystem::remove_all(game.folder.Path() / "system");
    ::testing::internal::CaptureStderr();
    // Posted before Run, so the loop finds the quit event waiting and comes back by itself.
    game.window.PostWindowEvent(platform::EventKind::quit);
    game.app->Run();
    std::string said = ::testing::internal::GetCapturedStderr();
    // A failed save must not bring the folder back.
    EXPECT_FALSE(std::filesystem::exists(game.folder.Path() / "system"));
    // The hall of fame is saved first, then the settings: one line each.
    std::size_t hall = said.find("hiscores.dat"), settings = said.find("settings.dat");
    // Both names must be found before their positions are compared: npos is the largest size_t, so
    // a missing settings line would otherwise pass the order check.
    ASSERT_NE(hall, std::string::npos);
    ASSERT_NE(settings, std::string::npos);
    EXPECT_LT(hall, settings);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2);
}

}  // namespace
}  // namespace lapinor
