/*
 * Pins down how a finished game earns its place in the hall of fame. Several tests set the covered
 * count and play time by hand and call RankFinishedGame, which writes the result into the table
 * and tells whether it got a place; the last two run the snake into a wall and go through the
 * message screen instead. Records are ordered by percent, higher first, then by seconds, fewer
 * first. A ranked result sits in its slot before it is counted: entryCount grows only when the
 * name is confirmed or the result is left behind.
 */
#include "game/Ranking.h"

#include <gtest/gtest.h>

#include "app/Keyboard.h"
#include "app/Screens.h"
#include "game/PlayingGame.h"

namespace lapinor {
namespace {

using testing::PlayingGame;

// Slots are numbered from 1, hence the increment before the store. Slots past the new count keep
// what they held, so a record left there by an earlier ranking is still present but not counted.
void Fill(HallOfFame& h, std::initializer_list<ScoreRecord> entries) {
    std::int32_t k = 0;
    for (const ScoreRecord& e : entries) h.entries[++k] = e;
    h.entryCount = k;
}

// Stops at entryCount, so between ranking and confirming a name the lowest record lies just past
// the end and is not listed.
std::vector<std::string> Names(const HallOfFame& h) {
    std::vector<std::string> names;
    for (std::int32_t k = 1; k <= h.entryCount; ++k) names.push_back(h.entries[k].name);
    return names;
}

// Rank a game that left `covered` cells and lasted `playTime` ms.
bool Finish(PlayingGame& g, std::int32_t covered, std::int32_t playTime) {
    g.s.coveredCount = covered;
    g.s.playTime = playTime;
    return RankFinishedGame(g.app.game);
}

TEST(Ranking, PercentRoundsHalvesToEvenAndSecondsAreTruncated) {
    struct Case {
        std::int32_t covered, playTime, percent, seconds;
    };
    // The percent is the uncovered share of 384 cells. Exact halves show the rounding: 336 covered
    // leaves 48 open, 12.5 %, which goes down to 12, while 240 leaves 144 open, 37.5 %, which goes
    // up to 38. 59999 ms counts as 59 s, not 60.
    const Case cases[] = {
        {384, 0, 0, 0},        {383, 999, 0, 0},     {382, 1000, 1, 1},
        {336, 59999, 12, 59},  {240, 60000, 38, 60}, {144, 60001, 62, 60},
        {48, 123456, 88, 123}, {7, 5000, 98, 5},     {0, 20, 100, 0},
    };
    PlayingGame g;
    for (const Case& c : cases) {
        g.app.hallOfFame = {};
        EXPECT_TRUE(Finish(g, c.covered, c.playTime));
        EXPECT_EQ(g.s.recordRank, 1);
        const ScoreRecord& r = g.app.hallOfFame.entries[1];
        EXPECT_EQ(r.name, "Anonimus");
        EXPECT_EQ(r.percent, c.percent) << c.covered;
        EXPECT_EQ(r.seconds, c.seconds) << c.playTime;
        EXPECT_EQ(g.app.hallOfFame.entryCount, 0);  // counted only when the name is confirmed
    }
}

TEST(Ranking, NewResultLandsBelowEveryResultAtLeastAsGood) {
    struct Case {
        std::int32_t covered, playTime;
        std::int32_t rank;
    };
    // Table: 50 % in 30 s, 50 % in 40 s, 25 % in 10 s. 192 covered cells is 50 %.
    const Case cases[] = {
        {192, 35000, 2},  // same percent, faster than the second
        {192, 30000, 2},  // equal to the first: the older stays ahead
        {192, 29000, 1}, {192, 40000, 3}, {288, 10000, 4}, {0, 900000, 1}, {384, 0, 4},
    };
    PlayingGame g;
    for (const Case& c : cases) {
        Fill(g.app.hallOfFame, {{"a", 50, 30}, {"b", 50, 40}, {"c", 25, 10}});
        EXPECT_TRUE(Finish(g, c.covered, c.playTime));
        EXPECT_EQ(g.s.recordRank, c.rank) << c.covered << " " << c.playTime;
        const HallOfFame& h = g.app.hallOfFame;
        // Four slots are compared although entryCount is still 3, because the unconfirmed result
        // has already taken one of them.
        for (std::int32_t k = 1; k < 4; ++k) {
            const bool ordered = h.entries[k].percent > h.entries[k + 1].percent ||
                                 (h.entries[k].percent == h.entries[k + 1].percent &&
                                  h.entries[k].seconds <= h.entries[k + 1].seconds);
            EXPECT_TRUE(ordered) << k;
        }
    }
}

TEST(Ranking, FullTableTakesABestResultAndDropsItsTenth) {
    PlayingGame g;
    HallOfFame& h = g.app.hallOfFame;
    // Ten full-board results in 51 to 60 seconds, so only another 100 % in less than 60 seconds
    // can enter. Clearing the table first also empties slot 11, which a previous ranking may have
    // used.
    auto fillTen = [&] {
        h = {};
        for (std::int32_t k = 1; k <= 10; ++k) {
            h.entries[k] = {std::string("p").append(std::to_string(k)), 100, 50 + k};
        }
        h.entryCount = 10;
    };

    fillTen();
    EXPECT_FALSE(Finish(g, 192, 20000));  // 50 %
    // Rank 11 is one past the last place: the result is turned away and the ten names stay as they
    // were.
    EXPECT_EQ(g.s.recordRank, 11);
    EXPECT_EQ(Names(h), (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8",
                                                  "p9", "p10"}));

    fillTen();
    g.app.settings.playerName = "Vera";
    EXPECT_TRUE(Finish(g, 0, 40000));
    EXPECT_EQ(g.s.recordRank, 1);
    // The tenth record is pushed to slot 11, not erased; it drops out because the count stays at
    // 10 when the name is confirmed.
    EXPECT_EQ(h.entries[11].name, "p10");
    CommitPlayerName(g.app.game);
    EXPECT_EQ(h.entryCount, 10);
    EXPECT_EQ(Names(h), (std::vector<std::string>{"Vera", "p1", "p2", "p3", "p4", "p5", "p6", "p7",
                                                  "p8", "p9"}));
    EXPECT_EQ(g.s.screenMode, smHallOfFame);
}

TEST(Ranking, FirstGameOfAnEmptyTableIsPlaceOneEvenAtZeroPercent) {
    PlayingGame g;
    g.app.settings.playerName = "Lev";
    EXPECT_TRUE(Finish(g, 384, 1000));
    CommitPlayerName(g.app.game);
    EXPECT_EQ(g.app.hallOfFame.entryCount, 1);
    EXPECT_EQ(g.app.hallOfFame.entries[1].name, "Lev");
    EXPECT_EQ(g.app.settings.playerName, "Lev");  // offered again next time
}

TEST(Ranking, SwapExchangesWholeRecords) {
    PlayingGame g;
    Fill(g.app.hallOfFame, {{"a", 10, 1}, {"b", 20, 2}});
    SwapEntries(g.app.game, 1, 2);
    EXPECT_EQ(g.app.hallOfFame.entries[1].name, "b");
    EXPECT_EQ(g.app.hallOfFame.entries[1].percent, 20);
    EXPECT_EQ(g.app.hallOfFame.entries[1].seconds, 2);
    EXPECT_EQ(g.app.hallOfFame.entries[2].name, "a");
}

// Before, a result left without its name held a counted place as "Anonimus" and pushed the
// last older result out uncounted; now leaving counts it under the current name and keeps
// every older result.
TEST(Ranking, AResultLeftWithoutItsNameIsCountedUnderTheCurrentName) {
    struct Case {
        const char* way;
        ScreenMode leaveFrom;
    };
    for (Case c :
         {Case{"F2 from the message", smMessage}, Case{"F2 from the name entry", smNameEntry}}) {
        PlayingGame g;
        Fill(g.app.hallOfFame, {{"a", 50, 30}, {"b", 40, 30}, {"c", 25, 10}});
        g.app.settings.playerName = "Mira";
        g.ParkRabbits();
        g.s.coveredCount = 192;  // 50 % in 4 s, then the right wall
        // 200 ticks of 20 ms make 4 s. At 200 ms a step that is 20 steps: 19 take the head from
        // column 5 to column 24, and the last one meets the wall. The parked rabbits lie in row
        // 16, away from the snake's row 5.
        g.Tick(200);
        ASSERT_EQ(g.s.screenMode, smMessage);
        // Return moves from the message to the name entry, so the second case leaves from one
        // screen further on.
        if (c.leaveFrom == smNameEntry) HandleKeyDown(g.app, platform::vkReturn, {});
        ASSERT_EQ(g.s.screenMode, c.leaveFrom);
        HandleKeyDown(g.app, platform::vkF2, {});
        EXPECT_EQ(g.s.screenMode, smSettings);
        EXPECT_EQ(Names(g.app.hallOfFame), (std::vector<std::string>{"Mira", "a", "b", "c"}))
            << c.way;
        HandleKeyDown(g.app, platform::vkEscape, {});  // nothing more is counted later
        EXPECT_EQ(g.app.hallOfFame.entryCount, 4) << c.way;
    }
}

TEST(Ranking, AResultStillWaitingForItsNameAtShutdownIsSaved) {
    PlayingGame g;
    Fill(g.app.hallOfFame, {{"a", 50, 30}});
    g.app.settings.playerName = "Ole";
    g.ParkRabbits();
    g.Tick(200);
    ASSERT_EQ(g.s.screenMode, smMessage);
    g.app.Shutdown();
    const std::string saved = g.game.folder.Read("system/hiscores.dat");
    EXPECT_NE(saved.find("\r\na\r\n50\r\n30\r\n"), std::string::npos) << saved;
    // The file holds name, percent and seconds on lines of their own. No cell was uncovered, so
    // the 4 s run is saved with 0 %.
    EXPECT_NE(saved.find("\r\nOle\r\n0\r\n4\r\n"), std::string::npos) << saved;
}

}  // namespace
}  // namespace lapinor
