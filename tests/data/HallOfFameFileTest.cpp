#include <gtest/gtest.h>

#include <vector>

#include "data/HallOfFameFile.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::GameFolder;
using testing::TestGame;

constexpr const char* kPath = "system/hiscores.dat";

struct Entry {
    std::string name;
    std::int32_t percent, seconds;
    friend bool operator==(const Entry&, const Entry&) = default;
};

std::vector<Entry> Loaded(const std::string& file) {
    GameFolder folder;
    folder.Write(kPath, file);
    platform::HeadlessWindow window;
    Application app(window);
    LoadHallOfFame(app);
    std::vector<Entry> entries;
    for (std::int32_t i = 1; i <= app.hallOfFame.entryCount; ++i) {
        const Tscorerecord& r = app.hallOfFame.entries[i];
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
    table.entries[3] = {"", 3, 0};
    SaveHallOfFame(*game.app);
    EXPECT_EQ(game.folder.Read(kPath),
              "//Do NOT modify this file!\r\n"
              "\r\nAnna Maria\r\n87\r\n301\r\n"
              "\r\n\xC2\xE0\xF1\xFF\r\n40\r\n59\r\n"
              "\r\n\r\n3\r\n0\r\n");
    table = HallOfFame{};
    LoadHallOfFame(*game.app);
    ASSERT_EQ(table.entryCount, 3);
    EXPECT_EQ(table.entries[1].name, "Anna Maria");
    EXPECT_EQ(table.entries[2].name, "\xC2\xE0\xF1\xFF");
    EXPECT_EQ(table.entries[2].seconds, 59);
    EXPECT_EQ(table.entries[3].name, "");
    EXPECT_EQ(table.entries[3].percent, 3);
}

TEST(HallOfFameFile, EmptyTableIsTheHeaderAlone) {
    TestGame game;
    SaveHallOfFame(*game.app);
    EXPECT_EQ(game.folder.Read(kPath), "//Do NOT modify this file!\r\n");
    LoadHallOfFame(*game.app);
    EXPECT_EQ(game.app->hallOfFame.entryCount, 0);
}

TEST(HallOfFameFile, ReadsWhatItFindsUpToTenEntries) {
    std::string eleven = "header\r\n";
    for (int i = 1; i <= 11; ++i)
        eleven += "\r\nP" + std::to_string(i) + "\r\n" + std::to_string(100 - i) + "\r\n9\r\n";
    struct Case {
        const char* name;
        std::string file;
        std::vector<Entry> expected;
    };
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
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten.front(), (Entry{"P1", 99, 9}));
    EXPECT_EQ(ten.back(), (Entry{"P10", 90, 9}));
}

TEST(HallOfFameFile, AFailedSaveKeepsTheOldTable) {
    TestGame game;
    const std::string old = "//Do NOT modify this file!\r\n\r\nA\r\n5\r\n6\r\n";
    game.folder.Write(kPath, old);
    std::filesystem::create_directory(game.folder.Path() / "system/hiscores.dat.new");
    game.app->hallOfFame.entryCount = 0;
    ::testing::internal::CaptureStderr();
    SaveHallOfFame(*game.app);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.folder.Read(kPath), old);
    EXPECT_NE(said.find("hiscores.dat"), std::string::npos);
}

TEST(HallOfFameFile, ResultsReachTheFileOnlyAtAnOrderlyExit) {
    TestGame game;
    game.app->hallOfFame.entryCount = 1;
    game.app->hallOfFame.entries[1] = {"Run", 50, 10};
    game.RunFor(100);
    EXPECT_FALSE(std::filesystem::exists(game.folder.Path() / kPath));
    game.window.PostWindowEvent(platform::EventKind::quit);
    game.app->Run();
    EXPECT_EQ(game.folder.Read(kPath), "//Do NOT modify this file!\r\n\r\nRun\r\n50\r\n10\r\n");
}

}  // namespace
}  // namespace lapinor
