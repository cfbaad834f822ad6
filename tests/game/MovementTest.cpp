/*
 * Checks when the snake steps, where a step leads, and how walls, its own body, immortality and
 * held arrows change that. A tick adds 20 ms to the step clock; once the threshold is reached the
 * head's next cell is tested, and the snake moves, waits or dies. The rest of the tick runs even
 * after a death. Most tests place a snake by hand, drive it by ticks or key events, and read its
 * segments and the screen mode.
 */
#include "game/Movement.h"

#include <gtest/gtest.h>

#include "app/Keyboard.h"
#include "app/Screens.h"
#include "game/PlayingGame.h"
#include "game/Tick.h"

namespace lapinor {
namespace {

using testing::PlayingGame;

// Стенка- это больно!  X_x
const std::string kWallText =
    "\xD1\xF2\xE5\xED\xEA\xE0- \xFD\xF2\xEE \xE1\xEE\xEB\xFC\xED\xEE!  X_x";
// Змея съела сама себя!  0_o
const std::string kBodyText =
    "\xC7\xEC\xE5\xFF \xF1\xFA\xE5\xEB\xE0 \xF1\xE0\xEC\xE0 \xF1\xE5\xE1\xFF!  0_o";

TEST(Movement, ClampPullsEachCoordinateBackOntoTheBoard) {
    struct Case {
        Cell in;
        Cell out;
        bool outside;
    };
    // Each coordinate is clamped by itself, so (-3, 40) becomes (1, 16), and one bad coordinate is
    // enough to report the cell as outside.
    const Case cases[] = {
        {{5, 5}, {5, 5}, false},   {{1, 1}, {1, 1}, false}, {{24, 16}, {24, 16}, false},
        {{0, 7}, {1, 7}, true},    {{7, 0}, {7, 1}, true},  {{25, 7}, {24, 7}, true},
        {{7, 17}, {7, 16}, true},  {{0, 0}, {1, 1}, true},  {{25, 17}, {24, 16}, true},
        {{-3, 40}, {1, 16}, true},
    };
    for (const Case& c : cases) {
        const ClampedCell r = ClampToBoard(c.in);
        EXPECT_EQ(r.cell, c.out) << c.in.x << "," << c.in.y;
        EXPECT_EQ(r.outside, c.outside) << c.in.x << "," << c.in.y;
    }
}

TEST(Movement, BodyTestSkipsHeadAndTail) {
    GameState s;
    struct Case {
        Cell cell;
        bool hits;
    };
    // Head (5, 5), tail (1, 5).
    for (std::int32_t k = 1; k <= 5; ++k) s.snake[k] = {6 - k, 5};
    s.snakeLength = 5;
    for (Case c : {Case{{5, 5}, false}, Case{{4, 5}, true}, Case{{2, 5}, true}, Case{{1, 5}, false},
                   Case{{6, 5}, false}}) {
        EXPECT_EQ(HitsBody(s, c.cell), c.hits) << c.cell.x;
    }
    // With two segments there is nothing between head and tail, so even (4, 5), now the tail, is
    // no hit.
    s.snakeLength = 2;
    EXPECT_FALSE(HitsBody(s, {4, 5}));
}

TEST(Movement, AStepComesEveryCeilOfThresholdOverTwentyMs) {
    struct Case {
        std::int32_t speed;
        bool hurry;
        bool immortal;
        std::int32_t ticksPerStep;
    };
    // The threshold is 1000 / speed, halved by hurry or immortality but only once when both hold.
    // Speed 6 gives 166 ms, so 9 ticks, and halved 83 ms, so 5. The clock starts again from zero
    // after a step; carrying the surplus over would make some steps a tick shorter.
    const Case cases[] = {
        {5, false, false, 10}, {5, true, false, 5},  {5, false, true, 5},   {5, true, true, 5},
        {6, false, false, 9},  {6, true, false, 5},  {7, false, false, 8},  {7, true, false, 4},
        {8, false, false, 7},  {8, false, true, 4},  {9, false, false, 6},  {9, true, false, 3},
        {10, false, false, 5}, {10, true, false, 3}, {13, false, false, 4}, {13, true, false, 2},
        {20, false, false, 3}, {20, true, false, 2}, {25, false, false, 2}, {25, true, false, 1},
        {50, false, false, 1}, {50, true, true, 1},
    };
    PlayingGame g;
    for (const Case& c : cases) {
        g.Restart(1);
        g.ParkRabbits();
        g.PlaceSnake({{12, 3}, {11, 3}, {10, 3}, {9, 3}, {8, 3}});
        SetSpeed(g.s, c.speed);
        g.s.hurry = c.hurry;
        g.s.immortal = c.immortal;
        g.s.immortalLeft = 15900;
        // The first call only brings the clock to a step, so that the second measures one whole
        // interval.
        g.TicksToNextStep();  // from one step to the next
        EXPECT_EQ(g.TicksToNextStep(), c.ticksPerStep) << c.speed << " " << c.hurry << c.immortal;
    }
}

TEST(Movement, NewGameReachesTheRightWallInNineteenStepsAndDiesAtTheTwentieth) {
    PlayingGame g;
    g.ParkRabbits();
    // At speed 5 a step takes 10 ticks, so 19 steps lead from column 5 to column 24 in 190 ticks.
    // The twentieth falls on tick 200, at 200 * 20 = 4000 ms.
    g.Tick(190);
    EXPECT_EQ(g.s.snake[1], (Cell{24, 5}));
    EXPECT_EQ(g.s.screenMode, smPlaying);
    g.Tick(9);
    EXPECT_EQ(g.s.screenMode, smPlaying);
    g.Tick();
    EXPECT_EQ(g.s.screenMode, smMessage);  // an empty hall of fame takes any result
    EXPECT_EQ(g.app.screens.messageLine1, kWallText);
    EXPECT_EQ(g.s.snake[1], (Cell{24, 5}));
    EXPECT_EQ(g.s.playTime, 4000);
}

// Each case: the snake, its direction and spell, one step, and what the step left behind.
TEST(Movement, StepsIntoWallsBodyAndTail) {
    struct Case {
        const char* name;
        // The lists point to arrays that live as long as `cases` only because it is filled in
        // place; a Case returned from a helper would leave them dangling.
        std::initializer_list<Cell> snake;
        Direction direction;
        bool immortal;
        ScreenMode mode;
        const std::string* message;
        std::initializer_list<Cell> after;
    };
    // The text that stands in the first message line while no message has been shown.
    const std::string none = "Unknown Error";
    const Case cases[] = {
        {"wall ends the game, head stays",
         {{24, 7}, {23, 7}, {22, 7}, {21, 7}, {20, 7}},
         dirRight,
         false,
         smMessage,
         &kWallText,
         {{24, 7}, {23, 7}, {22, 7}, {21, 7}, {20, 7}}},
        {"immortal snake waits at the wall",
         {{24, 7}, {23, 7}, {22, 7}, {21, 7}, {20, 7}},
         dirRight,
         true,
         smPlaying,
         &none,
         {{24, 7}, {23, 7}, {22, 7}, {21, 7}, {20, 7}}},
        {"turning into segment 4 bites the body",
         {{5, 5}, {5, 6}, {4, 6}, {4, 5}, {3, 5}},
         dirLeft,
         false,
         smMessage,
         &kBodyText,
         {{5, 5}, {5, 6}, {4, 6}, {4, 5}, {3, 5}}},
        {"the tail's cell is free to enter",
         {{5, 5}, {5, 6}, {4, 6}, {3, 6}, {3, 5}, {4, 5}},
         dirLeft,
         false,
         smPlaying,
         &none,
         {{4, 5}, {5, 5}, {5, 6}, {4, 6}, {3, 6}, {3, 5}}},
        {"immortal head passes over the body",
         {{5, 5}, {5, 6}, {4, 6}, {4, 5}, {3, 5}},
         dirLeft,
         true,
         smPlaying,
         &none,
         {{4, 5}, {5, 5}, {5, 6}, {4, 6}, {4, 5}}},
    };
    for (const Case& c : cases) {
        PlayingGame g;
        g.ParkRabbits();
        g.PlaceSnake(c.snake);
        g.s.direction = g.s.pendingDirection = c.direction;
        g.s.immortal = c.immortal;
        g.s.immortalLeft = 15900;
        g.StepDueNextTick();
        g.Tick();
        EXPECT_EQ(g.s.screenMode, c.mode) << c.name;
        EXPECT_EQ(g.app.screens.messageLine1, *c.message) << c.name;
        std::int32_t k = 0;
        // The count reached here is also the expected length, so a segment too many or too few
        // fails in the next check.
        for (Cell cell : c.after) EXPECT_EQ(g.s.snake[++k], cell) << c.name << " segment " << k;
        EXPECT_EQ(g.s.snakeLength, k) << c.name;
    }
}

TEST(Movement, ImmortalSnakeAtTheWallGoesOnOnceTurned) {
    PlayingGame g;
    g.ParkRabbits();
    g.PlaceSnake({{24, 7}, {23, 7}, {22, 7}, {21, 7}, {20, 7}});
    g.s.immortal = true;
    g.s.immortalLeft = 15900;
    // An immortal snake steps every 5 ticks, and blocked steps restart the clock too. After 30
    // ticks it stands at zero, so the turn takes effect exactly 5 ticks later.
    g.Tick(30);  // six blocked steps
    EXPECT_EQ(g.s.snake[1], (Cell{24, 7}));
    EXPECT_EQ(g.s.screenMode, smPlaying);
    HandleKeyDown(g.app, platform::vkDown, {});
    EXPECT_EQ(g.TicksToNextStep(), 5);
    EXPECT_EQ(g.s.snake[1], (Cell{24, 8}));
    EXPECT_EQ(g.s.snake[2], (Cell{24, 7}));
}

TEST(Movement, AFatalStepLetsTheRestOfTheTickRun) {
    PlayingGame g;
    g.ParkRabbits();
    g.PlaceSnake({{24, 7}, {23, 7}, {22, 7}, {21, 7}, {20, 7}, {19, 7}, {18, 7}});
    g.s.bonusKind = bkShorten;
    // The blocked head stays on (24, 7), so the check for a bonus that follows the crash finds
    // this one and cuts 7 segments to 5.
    g.s.bonusCell = {24, 7};
    g.s.bonusLifeTimer = 500;
    g.StepDueNextTick();
    g.Tick();
    EXPECT_EQ(g.s.screenMode, smMessage);
    EXPECT_EQ(g.s.snakeLength, 5);  // taken after the crash
    EXPECT_EQ(g.s.bonusKind, bkNone);
    EXPECT_EQ(g.s.bonusSpawnTimer, 20);  // the clocks went on in that tick
}

TEST(Movement, HurryHalvesTheStepAfterSixHundredMsHeldUntilAnyArrowIsReleased) {
    PlayingGame g;
    g.ParkRabbits();
    g.PlaceSnake({{3, 3}, {2, 3}, {1, 3}, {1, 4}, {1, 5}});
    g.TicksToNextStep();
    // Pressing the arrow of the current direction turns nothing but starts the hold; 30 ticks of
    // 20 ms make the 600 ms.
    HandleKeyDown(g.app, platform::vkRight, {});
    g.Tick(29);
    EXPECT_FALSE(g.s.hurry);
    g.Tick();
    EXPECT_TRUE(g.s.hurry);  // the 30th tick: 600 ms held
    EXPECT_FALSE(g.s.hurryHold);
    // Hurry began in the middle of an interval, so this step is not measured. The same holds after
    // the release below.
    g.TicksToNextStep();
    EXPECT_EQ(g.TicksToNextStep(), 5);
    HandleKeyUp(g.app, platform::vkUp, {});  // any arrow, not the one held
    EXPECT_FALSE(g.s.hurry);
    g.TicksToNextStep();
    EXPECT_EQ(g.TicksToNextStep(), 10);
}

TEST(Movement, AReversedArrowNeitherTurnsNorHurries) {
    PlayingGame g;
    g.ParkRabbits();
    HandleKeyDown(g.app, platform::vkLeft, {});
    EXPECT_FALSE(g.s.hurryHold);
    g.Tick(40);
    EXPECT_FALSE(g.s.hurry);
    // 40 ticks at the normal pace are four steps, from column 5 to 9; a hurried snake would be
    // further on.
    EXPECT_EQ(g.s.snake[1], (Cell{9, 5}));
}

TEST(Movement, ReenteredLostGameCrashesAgainAtItsNextStep) {
    PlayingGame g;
    g.ParkRabbits();
    g.Tick(200);
    ASSERT_EQ(g.s.screenMode, smMessage);
    SetScreen(g.app, smMainMenu);
    HandleKeyDown(g.app, platform::vkReturn, {});  // a game can be resumed
    ASSERT_EQ(g.s.screenMode, smPlaying);
    // The lost game keeps its snake and direction, and the crash restarted the step clock, so a
    // full 10 ticks pass before the same wall is hit again.
    EXPECT_EQ(g.TicksToNextStep(), 10);
    EXPECT_NE(g.s.screenMode, smPlaying);
    EXPECT_EQ(g.s.snake[1], (Cell{24, 5}));
}

}  // namespace
}  // namespace lapinor
