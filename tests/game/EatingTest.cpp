/*
 * Checks what a bite does to the board, the snake and the speed, up to the win. The cover list
 * holds all the cells, with the covered ones in its first coveredCount places and the uncovered
 * ones behind them. A bite moves the rabbit's cell to the back part, may lengthen the snake and
 * raise the speed, and then either wins or draws a new covered cell for the rabbit. Most tests put
 * a rabbit in front of the head, make the step due and run one tick.
 */
#include "game/Eating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/PlayingGame.h"
#include "game/Round.h"

namespace lapinor {
namespace {

using testing::PlayingGame;

// Поздравляю! Вы победили! ^_^
const std::string kWinText =
    "\xCF\xEE\xE7\xE4\xF0\xE0\xE2\xEB\xFF\xFE! \xC2\xFB \xEF\xEE\xE1\xE5\xE4\xE8\xEB\xE8! ^_^";

bool Covered(const GameState& s, Cell cell) {
    // Entries past coveredCount are still valid cells but already uncovered, so the search must
    // stop there.
    for (std::int32_t k = 1; k <= s.coveredCount; ++k)
        if (s.coverList[k] == cell) return true;
    return false;
}

bool IsPermutation(const GameState& s) {
    std::set<std::pair<int, int>> cells;
    for (std::int32_t k = 1; k <= CellCount; ++k) {
        if (!OnBoard(s.coverList[k])) return false;
        cells.insert({s.coverList[k].x, s.coverList[k].y});
    }
    // 384 entries on the board with 384 different values mean that each cell occurs exactly once;
    // a duplicate would make the set smaller.
    return cells.size() == static_cast<std::size_t>(CellCount);
}

// Uncovers every cell but the ones given (plus the rabbits'), in row order.
void UncoverAllBut(GameState& s, std::int32_t keep, std::vector<Cell> kept) {
    // The rabbits' cells stay covered because a rabbit has to sit on a covered cell to be eaten.
    // If more cells are kept than `keep` allows, the loop runs out with the count still too high,
    // so callers check it.
    for (std::int32_t q = 1; q <= 5; ++q) kept.push_back(s.rabbits[q]);
    for (std::int32_t i = 1; i <= CellCount && s.coveredCount > keep; ++i) {
        // Index 25 gives column 24 % 24 + 1 = 1 and row 24 / 24 + 1 = 2, the start of the second
        // row.
        const Cell c{(i - 1) % GridWidth + 1, (i - 1) / GridWidth + 1};
        if (std::find(kept.begin(), kept.end(), c) == kept.end()) UncoverCell(s, c);
    }
}

TEST(Eating, UncoveringMovesTheCellToTheFrontOfTheUncoveredPart) {
    PlayingGame g;
    GameState& s = g.s;
    ResetBoard(g.app.game);
    UncoverCell(s, {2, 1});
    EXPECT_EQ(s.coveredCount, 383);
    // The covered cells behind the removed one move down a place and keep their order. Swapping it
    // with the last covered cell would also give a permutation, but rabbits are drawn by index in
    // this list, so the same start would place them elsewhere.
    EXPECT_EQ(s.coverList[1], (Cell{1, 1}));
    EXPECT_EQ(s.coverList[2], (Cell{3, 1}));
    EXPECT_EQ(s.coverList[382], (Cell{23, 16}));
    EXPECT_EQ(s.coverList[383], (Cell{24, 16}));
    EXPECT_EQ(s.coverList[384], (Cell{2, 1}));
    UncoverCell(s, {1, 1});
    EXPECT_EQ(s.coveredCount, 382);
    EXPECT_EQ(s.coverList[1], (Cell{3, 1}));
    EXPECT_EQ(s.coverList[382], (Cell{24, 16}));
    EXPECT_EQ(s.coverList[383], (Cell{1, 1}));
    EXPECT_EQ(s.coverList[384], (Cell{2, 1}));
    EXPECT_TRUE(IsPermutation(s));

    // A won board has nothing left to uncover.
    auto before = s.coverList.items;
    s.coveredCount = 0;
    UncoverCell(s, {5, 5});
    EXPECT_EQ(s.coveredCount, 0);
    EXPECT_EQ(s.coverList.items, before);
}

TEST(Eating, ABiteMovesTheSnakeLikeAStepAndKeepsTheOldTail) {
    for (bool immortal : {false, true}) {
        PlayingGame g;
        GameState& s = g.s;
        g.ParkRabbits();
        s.rabbits[2] = {6, 5};
        s.immortal = immortal;
        s.immortalLeft = 15900;
        SetSpeed(s, 9);
        g.StepDueNextTick();
        g.Tick();
        // Only a mortal snake grows: it keeps the old tail (1, 5) as segment 6, while an immortal
        // one drops it as in a plain step.
        const std::int32_t length = immortal ? 5 : 6;
        const Cell cells[] = {{6, 5}, {5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}};
        ASSERT_EQ(s.snakeLength, length);
        for (std::int32_t k = 1; k <= length; ++k) EXPECT_EQ(s.snake[k], cells[k - 1]) << k;
        EXPECT_EQ(s.coveredCount, 383);
        EXPECT_EQ(s.coverList[384], (Cell{6, 5}));
        EXPECT_TRUE(Covered(s, s.rabbits[2]));
        EXPECT_NE(s.rabbits[2], (Cell{6, 5}));
        if (immortal) {
            EXPECT_EQ(s.speed, 9);  // the draw is made but never counts
        }
        EXPECT_TRUE(g.app.drawEnabled);
        EXPECT_TRUE(IsPermutation(s));
    }
}

// The speed-up draw is one in round(sqrt(speed)), made at every bite, immortal or not; the
// rabbit's new place is drawn right after it.
TEST(Eating, SpeedUpDrawIsOneInRoundedSquareRootOfTheSpeed) {
    struct Case {
        std::int32_t speed;
        std::int32_t n;
    };
    // The speeds sit on both sides of each rounding border: the root of 6 is 2.45 and gives 2, the
    // root of 7 is 2.65 and gives 3.
    const Case cases[] = {{5, 2}, {6, 2}, {7, 3}, {12, 3}, {13, 4}, {20, 4}, {21, 5}, {30, 5}};
    std::int32_t raised = 0;
    PlayingGame g;
    for (const Case& c : cases) {
        for (std::uint32_t start = 1; start <= 12; ++start) {
            for (bool immortal : {false, true}) {
                g.Restart(start);
                GameState& s = g.s;
                g.ParkRabbits();
                s.rabbits[1] = {6, 5};
                s.immortal = immortal;
                s.immortalLeft = 15900;
                SetSpeed(s, c.speed);
                ASSERT_EQ(RoundHalfEven(std::sqrt(c.speed)), c.n);

                // Copied before the bite, so the copy makes the same draws as the game: first the
                // speed-up, then the rabbit.
                Random expected = g.app.random;
                const bool speedUp = expected.Below(c.n) == 0;

                g.StepDueNextTick();
                g.Tick();
                const bool up = speedUp && !immortal;
                EXPECT_EQ(s.speed, c.speed + (up ? 1 : 0)) << c.speed << " " << start;
                EXPECT_EQ(s.stepInterval, 1000 / s.speed);
                // The rabbit's new place comes from the draws after the speed-up draw.
                Cell rabbit;
                // Uses the list as the bite left it, with the eaten cell already out of the
                // covered part. A draw in row 16 from column 21 on is repeated, which keeps the
                // copy in step with the game.
                do {
                    rabbit = s.coverList[expected.Below(s.coveredCount) + 1];
                } while (rabbit.y == 16 && rabbit.x >= 21);
                EXPECT_EQ(s.rabbits[1], rabbit) << c.speed << " " << start;
                if (up) ++raised;
            }
        }
    }
    // Without at least one rise the speed checks above could pass with a speed-up that never
    // happens.
    EXPECT_GT(raised, 0);
}

TEST(Eating, TheBiteThatLeavesFewerThanSevenCoveredWins) {
    struct Case {
        std::int32_t coveredBefore;
        bool wins;
    };
    for (Case c : {Case{7, true}, Case{8, false}}) {
        PlayingGame g;
        GameState& s = g.s;
        g.ParkRabbits();
        // Must come before UncoverAllBut, which spares the rabbits' current cells; otherwise (6,
        // 5) would be uncovered before the bite.
        s.rabbits[3] = {6, 5};
        UncoverAllBut(s, c.coveredBefore, {});
        ASSERT_EQ(s.coveredCount, c.coveredBefore);
        g.StepDueNextTick();
        g.Tick();
        if (c.wins) {
            // The bite leaves 6, and the win then sets the count to 0, which goes with the full
            // 100 percent in the record. From 8 the bite leaves 7 and play goes on.
            EXPECT_EQ(s.coveredCount, 0);
            EXPECT_EQ(s.screenMode, smMessage);
            EXPECT_EQ(g.app.screens.messageLine1, kWinText);
            EXPECT_EQ(s.rabbits[3], (Cell{6, 5}));  // the eaten rabbit is not moved
            EXPECT_EQ(g.app.hallOfFame.entries[s.recordRank].percent, 100);
        } else {
            EXPECT_EQ(s.coveredCount, 7);
            EXPECT_EQ(s.screenMode, smPlaying);
            EXPECT_TRUE(Covered(s, s.rabbits[3]));
        }
        EXPECT_TRUE(g.app.drawEnabled);
    }
}

TEST(Eating, ARabbitOnTheTailIsEatenAndHeadAndTailShareItsCell) {
    PlayingGame g;
    GameState& s = g.s;
    g.ParkRabbits();
    // The tail's cell may be entered because the tail normally leaves it in the same step. Here
    // the bite keeps the tail, so segments 1 and 7 end up on (4, 5).
    g.PlaceSnake({{5, 5}, {5, 6}, {4, 6}, {3, 6}, {3, 5}, {4, 5}});
    s.direction = s.pendingDirection = dirLeft;
    s.rabbits[1] = {4, 5};
    g.StepDueNextTick();
    g.Tick();
    EXPECT_EQ(s.screenMode, smPlaying);
    EXPECT_EQ(s.snakeLength, 7);
    EXPECT_EQ(s.snake[1], (Cell{4, 5}));
    EXPECT_EQ(s.snake[7], (Cell{4, 5}));
}

TEST(Eating, ARabbitUnderTheBodyIsEatenOnlyByAnImmortalSnake) {
    for (bool immortal : {false, true}) {
        PlayingGame g;
        GameState& s = g.s;
        g.ParkRabbits();
        // (4, 5) is segment 4 of 5, so it counts as body. A mortal snake dies before the bite,
        // with the head unmoved and all 384 cells still covered.
        g.PlaceSnake({{5, 5}, {5, 6}, {4, 6}, {4, 5}, {3, 5}});
        s.direction = s.pendingDirection = dirLeft;
        s.rabbits[1] = {4, 5};
        s.immortal = immortal;
        s.immortalLeft = 15900;
        g.StepDueNextTick();
        g.Tick();
        EXPECT_EQ(s.screenMode, immortal ? smPlaying : smMessage);
        EXPECT_EQ(s.coveredCount, immortal ? 383 : 384);
        EXPECT_EQ(s.snake[1], immortal ? (Cell{4, 5}) : (Cell{5, 5}));
    }
}

TEST(Eating, AHoleInTheCoverListRaisesTheRabbitQuestion) {
    PlayingGame g;
    GameState& s = g.s;
    g.ParkRabbits();
    s.rabbits[1] = {6, 5};
    // An entry off the board breaks the rule that the list holds every cell once. The game asks
    // its question, but the snake has already grown by the bite.
    s.coverList[100] = {0, 0};
    g.StepDueNextTick();
    g.Tick();
    EXPECT_EQ(s.screenMode, smQuestion);
    // Баг с кроликами НЕ исправлен!
    EXPECT_EQ(g.app.screens.messageLine1,
              "\xC1\xE0\xE3 \xF1 \xEA\xF0\xEE\xEB\xE8\xEA\xE0\xEC\xE8 \xCD\xC5 "
              "\xE8\xF1\xEF\xF0\xE0\xE2\xEB\xE5\xED!");
    // Сообщите мне об этом, плиз!
    EXPECT_EQ(g.app.screens.messageLine2,
              "\xD1\xEE\xEE\xE1\xF9\xE8\xF2\xE5 \xEC\xED\xE5 \xEE\xE1 \xFD\xF2\xEE\xEC, "
              "\xEF\xEB\xE8\xE7!");
    EXPECT_EQ(s.snakeLength, 6);
}

// Before, every bite in a won game entered again added a segment, and a snake already filling the
// board had no place for the next one.
TEST(Eating, AReenteredWonGameWinsAgainAndNeverOutgrowsTheBoard) {
    for (bool immortal : {false, true}) {
        PlayingGame g;
        GameState& s = g.s;
        g.ParkRabbits();
        s.coveredCount = 0;
        // All 384 cells along the board's round trip, head at (1, 2) right below the tail (1, 1).
        const std::vector<Cell> trip = testing::RoundTrip();
        // Reverses the trip: k = 1 takes its last cell (1, 2) and k = 384 its first, (1, 1). The
        // step up therefore enters the tail's cell, which is allowed.
        for (std::int32_t k = 1; k <= CellCount; ++k) s.snake[k] = trip[CellCount - k];
        s.snakeLength = CellCount;
        ASSERT_EQ(s.snake[1], (Cell{1, 2}));
        ASSERT_EQ(s.snake[CellCount], (Cell{1, 1}));
        s.rabbits[1] = {1, 1};
        s.immortal = immortal;
        s.immortalLeft = 15900;
        s.direction = s.pendingDirection = dirUp;
        g.StepDueNextTick();
        g.Tick();
        EXPECT_EQ(s.snakeLength, CellCount);
        EXPECT_EQ(s.snake[1], (Cell{1, 1}));
        EXPECT_EQ(s.snake[2], (Cell{1, 2}));
        // The old tail is dropped even for a mortal snake, so the segment before it, (2, 1),
        // becomes the last.
        EXPECT_EQ(s.snake[CellCount], (Cell{2, 1}));
        EXPECT_EQ(s.coveredCount, 0);
        EXPECT_EQ(s.screenMode, smMessage);
        EXPECT_EQ(g.app.screens.messageLine1, kWinText);
        EXPECT_EQ(g.app.hallOfFame.entries[s.recordRank].percent, 100);
    }
}

}  // namespace
}  // namespace lapinor
