/*
 * Checks how the hall of fame is read from and written to its file, byte for byte. Most tests put
 * a file into a temporary game folder, load it into an application's table, change the table
 * directly and save it again. Loading comes before saving for a reason: what was read is the base
 * from which a save tells this copy's own results from those another copy wrote meanwhile. The
 * later tests let the running game do the saving, through its pump and its exit.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <vector>

#include "data/HallOfFameFile.h"
#include "game/Ranking.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::GameFolder;
using testing::TestGame;

constexpr const char* kPath = "system/hiscores.dat";

// The three values a file holds for each result, with a comparison so that whole lists can be
// checked at once.
struct Entry {
    std::string name;
    std::int32_t percent, seconds;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// Loads the given bytes as the score file of a fresh folder and returns the resulting table. The
// table counts its entries from 1, so the loop runs up to and including entryCount.
std::vector<Entry> Loaded(const std::string& file) {
    GameFolder folder;
    folder.Write(kPath, file);
    platform::HeadlessWindow window;
    Application app(window);
    LoadHallOfFame(app.hallOfFame, app.folders);
    std::vector<Entry> entries;
    for (std::int32_t i = 1; i <= app.hallOfFame.entryCount; ++i) {
        const ScoreRecord& r = app.hallOfFame.entries[i];
        entries.push_back({r.name, r.percent, r.seconds});
    }
    return entries;
}

TEST(HallOfFameFile, SavesTheLayoutAndLoadsItBackInOrder) {
    TestGame game;
    HallOfFame& table = game.app->hallOfFame;
    table.entryCount = 3;
    table.entries[1] = {"Anna Maria", 87, 301};
    table.entries[2] = {"\xC2\xE0\xF1\xFF", 40, 59};  // "Вася"
    // An empty name is still a line of its own, so this entry begins with two blank lines in the
    // file: the separator and the name.
    table.entries[3] = {"", 3, 0};
    SaveHallOfFame(game.app->hallOfFame, game.app->folders, &game.app->state.resultAwaitingName);
    EXPECT_EQ(game.folder.Read(kPath),
              "//Do NOT modify this file!\r\n"
              "\r\nAnna Maria\r\n87\r\n301\r\n"
              "\r\n\xC2\xE0\xF1\xFF\r\n40\r\n59\r\n"
              "\r\n\r\n3\r\n0\r\n");
    // Clears the table through the reference, so that everything checked below must have come from
    // the file.
    table = HallOfFame{};
    LoadHallOfFame(game.app->hallOfFame, game.app->folders);
    ASSERT_EQ(table.entryCount, 3);
    EXPECT_EQ(table.entries[1].name, "Anna Maria");
    EXPECT_EQ(table.entries[2].name, "\xC2\xE0\xF1\xFF");
    EXPECT_EQ(table.entries[2].seconds, 59);
    EXPECT_EQ(table.entries[3].name, "");
    EXPECT_EQ(table.entries[3].percent, 3);
}

TEST(HallOfFameFile, EmptyTableIsTheHeaderAlone) {
    TestGame game;
    SaveHallOfFame(game.app->hallOfFame, game.app->folders, &game.app->state.resultAwaitingName);
    EXPECT_EQ(game.folder.Read(kPath), "//Do NOT modify this file!\r\n");
    LoadHallOfFame(game.app->hallOfFame, game.app->folders);
    EXPECT_EQ(game.app->hallOfFame.entryCount, 0);
}

TEST(HallOfFameFile, ReadsWhatItFindsUpToTenEntries) {
    std::string eleven = "header\r\n";
    // Makes P1 with 99 percent down to P11 with 89. The table holds ten, so P11 must be left out
    // and P10 with 90 is the last.
    for (int i = 1; i <= 11; ++i)
        eleven += "\r\nP" + std::to_string(i) + "\r\n" + std::to_string(100 - i) + "\r\n9\r\n";
    struct Case {
        const char* name;
        std::string file;
        std::vector<Entry> expected;
    };
    // After the first line, a blank line opens an entry, whatever follows. An entry cut short is
    // kept, with 0 for the numbers that are missing, so a stray blank line at the end gives a
    // nameless entry of zeros. Numbers may have spaces before them and words after them, and the
    // order of the file is kept without sorting.
    const Case cases[] = {
        {"no file content", "", {}},
        {"header only", "//Do NOT modify this file!\r\n", {}},
        {"any first line", "hello\r\n\r\nA\r\n5\r\n6\r\n", {{"A", 5, 6}}},
        {"ends inside an entry", "h\r\n\r\nA\r\n5\r\n6\r\n\r\nB\r\n", {{"A", 5, 6}, {"B", 0, 0}}},
        {"one blank line too many", "h\r\n\r\nA\r\n5\r\n6\r\n\r\n", {{"A", 5, 6}, {"", 0, 0}}},
        {"numbers with words after them", "h\r\n\r\nA\r\n5 percent\r\n  6 s\r\n", {{"A", 5, 6}}},
        {"not in rank order",
         "h\r\n\r\nA\r\n5\r\n6\r\n\r\nB\r\n90\r\n1\r\n",
         {{"A", 5, 6}, {"B", 90, 1}}},
        // Letters or numbers beyond 32 bits where a number belongs read as 0.
        {"numbers that are no numbers", "h\r\n\r\nA\r\nmany\r\n99999999999\r\n", {{"A", 0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Loaded(c.file), c.expected) << c.name;
    }
    std::vector<Entry> ten = Loaded(eleven);
    // Must hold before front and back are used, which need a list that is not empty.
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten.front(), (Entry{"P1", 99, 9}));
    EXPECT_EQ(ten.back(), (Entry{"P10", 90, 9}));
}

// Builds the expected bytes on its own, without the code under test: the header, then for each
// entry a blank line, the name, the percent and the seconds.
std::string FileOf(const std::vector<ScoreRecord>& entries) {
    std::string text = "//Do NOT modify this file!\r\n";
    for (const ScoreRecord& e : entries) {
        text += "\r\n" + e.name + "\r\n" + std::to_string(e.percent) + "\r\n" +
                std::to_string(e.seconds) + "\r\n";
    }
    return text;
}

// Gives T0 to T9, each one percent below the last and all at 9 seconds: from 95, T3 has 92 and T9
// has 86.
std::vector<ScoreRecord> TenFrom(std::int32_t percent) {
    std::vector<ScoreRecord> ten;
    for (std::int32_t i = 0; i < 10; ++i)
        ten.push_back({{'T', static_cast<char>('0' + i)}, percent - i, 9});
    return ten;
}

// Two copies of the game on one folder: this one read `read` at start and ranked its own games
// into `here`; the other saved `meanwhile` before this one closes.
TEST(HallOfFameFile, ResultsAnotherCopySavedMeanwhileAreKeptBesideThisCopysOwn) {
    struct Case {
        const char* what;
        std::vector<ScoreRecord> read, here, meanwhile, saved;
    };
    const ScoreRecord a{"A", 50, 30}, b{"B", 60, 20}, c{"C", 70, 10}, d{"D", 10, 5};
    const std::vector<ScoreRecord> ten = TenFrom(95);
    std::vector<ScoreRecord> tenWithMine = TenFrom(95);
    // At an equal 92 percent, 1 second beats T3's 9, so the new result goes in ahead of T3 at
    // index 3, and the last one, T9, falls out to keep ten.
    tenWithMine.insert(tenWithMine.begin() + 3, {"Mine", 92, 1});  // faster than T3
    tenWithMine.pop_back();
    // This copy's own results are those in `here` beyond the ones in `read`. In the first case
    // that is b alone, which is ranked into c, a, d by percent: 70, 60, 50, 10. Equal results are
    // counted and not merged: with a read once and held twice, one a is new and joins the one in
    // the file.
    const Case cases[] = {
        {"better and worse results around this one's", {a}, {b, a}, {c, a, d}, {c, b, a, d}},
        {"a full table of better ones leaves this one's out", {}, {{"Mine", 40, 4}}, ten, ten},
        {"this one's ranks in and the other's tenth drops out",
         {},
         {{"Mine", 92, 1}},
         ten,
         tenWithMine},
        {"of equal results the one saved first stays ahead",
         {},
         {{"Mine", 50, 30}},
         {{"Theirs", 50, 30}},
         {{"Theirs", 50, 30}, {"Mine", 50, 30}}},
        {"the same result made again here counts twice", {a}, {a, a}, {a, d}, {a, a, d}},
        {"the other copy's change is kept when this one made nothing", {a}, {a}, {c, a}, {c, a}},
    };
    for (const Case& k : cases) {
        TestGame game;
        // Must be loaded before the table is changed, since it fixes what this copy already knew.
        game.folder.Write(kPath, FileOf(k.read));
        LoadHallOfFame(game.app->hallOfFame, game.app->folders);
        HallOfFame& table = game.app->hallOfFame;
        table.entryCount = static_cast<std::int32_t>(k.here.size());
        for (std::size_t i = 0; i < k.here.size(); ++i) {
            // The list counts from 0 and the table from 1.
            table.entries[static_cast<std::int32_t>(i) + 1] = k.here[i];
        }
        // Replaces the file between load and save, as another copy of the game would.
        game.folder.Write(kPath, FileOf(k.meanwhile));
        SaveHallOfFame(game.app->hallOfFame, game.app->folders,
                       &game.app->state.resultAwaitingName);
        EXPECT_EQ(game.folder.Read(kPath), FileOf(k.saved)) << k.what;
    }
}

TEST(HallOfFameFile, AFileNobodyElseChangedIsWrittenFromTheTableAsItIs) {
    TestGame game;
    // Out of rank order, as edited by hand: a copy alone keeps its table's order in the file.
    const std::string read =
        "//Do NOT modify this file!\r\n\r\nLow\r\n10\r\n10\r\n"
        "\r\nHigh\r\n90\r\n5\r\n";
    game.folder.Write(kPath, read);
    LoadHallOfFame(game.app->hallOfFame, game.app->folders);
    // The file still holds what was loaded, so there is nothing to merge and no reason to rank the
    // entries anew.
    SaveHallOfFame(game.app->hallOfFame, game.app->folders, &game.app->state.resultAwaitingName);
    EXPECT_EQ(game.folder.Read(kPath), read);
}

TEST(HallOfFameFile, AFailedSaveKeepsTheOldTable) {
    TestGame game;
    const std::string old = "//Do NOT modify this file!\r\n\r\nA\r\n5\r\n6\r\n";
    game.folder.Write(kPath, old);
    // A directory under the name of the temporary file keeps the save from creating that file, so
    // it fails before the old table is touched.
    std::filesystem::create_directory(game.folder.Path() / "system/hiscores.dat.new");
    // With an empty table, a save that did go through would leave the header alone, which the
    // comparison below would catch.
    game.app->hallOfFame.entryCount = 0;
    ::testing::internal::CaptureStderr();
    SaveHallOfFame(game.app->hallOfFame, game.app->folders, &game.app->state.resultAwaitingName);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.folder.Read(kPath), old);
    // The failure must be reported, and the message must name the file.
    EXPECT_NE(said.find("hiscores.dat"), std::string::npos);
}

// A game may end without a word (its terminal closed, its display gone, the power cut): a result
// is in the file as soon as it is counted, and the orderly exit writes the same bytes again.
TEST(HallOfFameFile, AResultIsInTheFileOnceCountedAndTheExitWritesItTheSame) {
    TestGame game;
    game.Pump();
    EXPECT_FALSE(std::filesystem::exists(game.folder.Path() / kPath)) << "nothing new to write";
    // Puts a result straight into the table, without playing a game; the next pump must notice the
    // difference by itself.
    game.app->hallOfFame.entryCount = 1;
    game.app->hallOfFame.entries[1] = {"Run", 50, 10};
    game.Pump();
    const std::string saved = "//Do NOT modify this file!\r\n\r\nRun\r\n50\r\n10\r\n";
    EXPECT_EQ(game.folder.Read(kPath), saved);
#ifndef _WIN32
    // Each write puts a new file in the old one's place: a new inode each time (Windows keeps
    // no inode numbers to tell by).
    const auto written = [&] {
        struct stat file {};
        EXPECT_EQ(::stat((game.folder.Path() / kPath).c_str(), &file), 0);
        return file.st_ino;
    };
    const auto first = written();
    // Nothing has changed since the last write, so this pump must leave the file alone.
    game.Pump();
    EXPECT_EQ(written(), first) << "written once";
    // The quit event is posted before Run, so that the loop finds it and comes to its orderly end.
    game.window.PostWindowEvent(platform::EventKind::quit);
    game.app->Run();
    EXPECT_NE(written(), first) << "written at the exit";
#else
    game.window.PostWindowEvent(platform::EventKind::quit);
    game.app->Run();
#endif
    EXPECT_EQ(game.folder.Read(kPath), saved);
}

// A result that waits for its name stands in the table in place of a counted one: nothing is
// written until the name is given.
TEST(HallOfFameFile, AResultWaitingForItsNameIsWrittenOnceNamed) {
    TestGame game(5, false);
    // The file has to be in place before the game starts, so that "Slow" is in the table to be
    // compared with.
    game.folder.Write(kPath, FileOf({{"Slow", 0, 5}}));
    game.Start();
    GameState& s = game.app->state;
    // With every cell still covered the result is 0 percent, the same as "Slow", so time decides:
    // a playTime of 1000 counts as 1 second against 5.
    s.coveredCount = CellCount;  // nothing uncovered, in a second: faster than "Slow"
    s.playTime = 1000;
    ASSERT_TRUE(RankFinishedGame(game.app->game));
    game.Pump();
    // The new result is already in the table but has no name yet, so this pump must leave the file
    // as it was.
    EXPECT_EQ(game.folder.Read(kPath), FileOf({{"Slow", 0, 5}}));
    game.app->settings.playerName = "Quick";
    // Takes the name from the settings and ends the wait, which lets the next pump write the
    // result.
    CommitPlayerName(game.app->game);
    game.Pump();
    EXPECT_EQ(game.folder.Read(kPath), FileOf({{"Quick", 0, 1}, {"Slow", 0, 5}}));
}

// A save that failed after taking in another copy's results must not count them as this copy's
// own the next time: each result is in the file once.
TEST(HallOfFameFile, ASaveAfterAFailedOneKeepsEachResultOnce) {
    const ScoreRecord a{"A", 50, 30}, b{"B", 60, 20}, c{"C", 70, 10};
    TestGame game;
    game.folder.Write(kPath, FileOf({a}));
    LoadHallOfFame(game.app->hallOfFame, game.app->folders);
    HallOfFame& table = game.app->hallOfFame;
    // This copy has added b to the a it read, so b is its only new result.
    table.entryCount = 2;
    table.entries[1] = b;
    table.entries[2] = a;
    game.folder.Write(kPath, FileOf({c, a}));  // another copy's save
    const auto blocker = game.folder.Path() / "system/hiscores.dat.new";
    std::filesystem::create_directory(blocker);
    ::testing::internal::CaptureStderr();
    SaveHallOfFame(game.app->hallOfFame, game.app->folders, &game.app->state.resultAwaitingName);
    ::testing::internal::GetCapturedStderr();
    // After the failure b is still not in the file, and the table must go on saying so, or nothing
    // would try again.
    EXPECT_TRUE(HasUnsavedResults(table));
    std::filesystem::remove(blocker);
    SaveHallOfFame(game.app->hallOfFame, game.app->folders, &game.app->state.resultAwaitingName);
    // c comes from the other copy and must appear once. Had the failed save made it look like this
    // copy's own, the second save would add it to the c already in the file.
    EXPECT_EQ(game.folder.Read(kPath), FileOf({c, b, a}));
    EXPECT_FALSE(HasUnsavedResults(table));
}

}  // namespace
}  // namespace lapinor
