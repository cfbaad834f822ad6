#include "game/NewGame.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/PlayingGame.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::TestGame;

bool CoveredNow(const GameState& s, Cell cell) {
    for (std::int32_t k = 1; k <= s.coveredCount; ++k)
        if (s.coverList[k] == cell) return true;
    return false;
}

TEST(NewGame, SetsUpTheStartingPosition) {
    TestGame game;
    GameState& s = game.app->state;
    // Leftovers of an earlier game must not carry over.
    s.immortal = true;
    s.immortalLeft = 5000;
    s.bonusKind = bkImmortal;
    s.hurry = true;
    s.hurryHold = true;
    s.gameFinished = true;
    s.recordRank = 3;
    s.playTime = 77000;
    s.coveredCount = 200;
    SetSpeed(s, 12);
    NewGame(game.app->game);

    EXPECT_EQ(s.snakeLength, 5);
    const Cell body[] = {{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}};
    for (std::int32_t k = 1; k <= 5; ++k) EXPECT_EQ(s.snake[k], body[k - 1]) << k;
    EXPECT_EQ(s.direction, dirRight);
    EXPECT_EQ(s.pendingDirection, dirRight);
    EXPECT_EQ(s.speed, 5);
    EXPECT_EQ(s.stepInterval, 200);
    EXPECT_EQ(s.stepTimer, 0);
    EXPECT_EQ(s.coveredCount, 384);
    EXPECT_EQ(s.recordRank, 9999999);
    EXPECT_EQ(s.playTime, 0);
    EXPECT_FALSE(s.gameFinished);
    EXPECT_TRUE(s.canResume);
    EXPECT_TRUE(game.app->drawEnabled);
    EXPECT_EQ(s.screenMode, smPlaying);
    EXPECT_TRUE(game.app->gameTickTimer.Enabled());
    EXPECT_EQ(s.bonusKind, bkNone);
    EXPECT_FALSE(s.immortal);
    EXPECT_EQ(s.immortalLeft, 0);
    EXPECT_FALSE(s.hurry);
    EXPECT_FALSE(s.hurryHold);
    EXPECT_EQ(game.app->screens.messageLine1, "Unknown Error");
    EXPECT_EQ(game.app->screens.messageLine2, "");
    EXPECT_EQ(game.app->screens.hotItem, hiNone);
}

TEST(NewGame, RabbitsSitOnFiveDifferentCoveredCellsAnywhere) {
    TestGame game;
    GameState& s = game.app->state;
    std::set<std::pair<int, int>> everywhere;
    bool underSnake = false;
    for (std::uint32_t start = 1; start <= 300; ++start) {
        game.app->random.Restart(start);
        game.app->random.Freeze(true);
        NewGame(game.app->game);
        std::set<std::pair<int, int>> cells;
        for (std::int32_t i = 1; i <= 5; ++i) {
            Cell r = s.rabbits[i];
            ASSERT_TRUE(OnBoard(r));
            ASSERT_TRUE(CoveredNow(s, r));
            cells.insert({r.x, r.y});
            everywhere.insert({r.x, r.y});
            underSnake = underSnake || (r.y == 5 && r.x <= 5);
        }
        ASSERT_EQ(cells.size(), 5u) << "start " << start;
    }
    // 1500 draws over 384 cells reach nearly all of them, the snake's cells included.
    EXPECT_GT(everywhere.size(), 360u);
    EXPECT_TRUE(underSnake);
}

TEST(NewGame, ADroppedGameLeavesNoResult) {
    TestGame game;
    NewGame(game.app->game);
    game.RunFor(1000);
    NewGame(game.app->game);
    EXPECT_EQ(game.app->hallOfFame.entryCount, 0);
    EXPECT_EQ(game.app->state.playTime, 0);
}

TEST(NewGame, FirstStepComesTenTicksLater) {
    TestGame game(1);
    NewGame(game.app->game);
    game.RunFor(190);
    EXPECT_EQ(game.app->state.playTime, 180);  // the tick at 200 ms has not come yet
}

// With frames paced to the display the loop sleeps between them, and wakes for each tick on
// time: the snake steps exactly every step interval of the clock. (A frame being painted holds a
// tick back until it is done, paced or not; these take a millisecond, ending before the next.)
TEST(NewGame, StepsComeEveryStepIntervalWhileFramesKeepToTheDisplay) {
    for (std::int32_t rate : {50, 60, 144}) {
        testing::PlayingGame g;
        g.game.window.SetRefreshRate(rate);
        g.game.window.SetFrameMs(1);
        g.Restart(1);
        const std::int64_t start = g.game.window.Now();
        std::vector<std::int64_t> steps;
        std::int32_t before = g.s.stepTimer;
        while (g.game.window.Now() < start + 1001) {
            g.app.loop.Step(start + 1001);
            if (g.s.stepTimer < before) steps.push_back(g.game.window.Now() - start);
            before = g.s.stepTimer;
        }
        EXPECT_EQ(steps, (std::vector<std::int64_t>{200, 400, 600, 800, 1000})) << rate;
        EXPECT_EQ(g.s.screenMode, smPlaying);
    }
}

}  // namespace
}  // namespace lapinor
