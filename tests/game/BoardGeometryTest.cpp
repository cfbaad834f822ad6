/*
 * Checks the small calculations the game is built on: cells to pixels, board edges, speed to step
 * time, random draws and rounding. Each test compares fixed inputs with exact results or ranges
 * and builds its own state or generator, so the order of tests does not matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/Cell.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "game/Round.h"

namespace lapinor {
namespace {

TEST(BoardGeometry, CellRectsShareTheirBorderAndFillTheBoard) {
    // Cells lie 25 pixels apart but are 26 wide: left is (x - 1) * 25, right is left + 26. Column
    // 24 gives 23 * 25 = 575 and 601, so neighbours overlap by one pixel.
    EXPECT_EQ(CellRect({1, 1}), (Rect{0, 0, 26, 26}));
    EXPECT_EQ(CellRect({2, 1}), (Rect{25, 0, 51, 26}));
    EXPECT_EQ(CellRect({24, 16}), (Rect{575, 375, 601, 401}));
    EXPECT_EQ(CellRect({0, 0}), (Rect{-25, -25, 1, 1}));
}

TEST(BoardGeometry, NeighbourCellMayLeaveTheBoard) {
    struct Case {
        Cell from;
        Direction code;
        Cell to;
    };
    // The result is not clamped, and a code outside the five directions, here 5, counts as
    // staying.
    const Case cases[] = {
        {{1, 1}, dirUp, {1, 0}},       {{1, 1}, dirLeft, {0, 1}}, {{24, 16}, dirRight, {25, 16}},
        {{24, 16}, dirDown, {24, 17}}, {{7, 9}, dirStay, {7, 9}}, {{7, 9}, 5, {7, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NeighbourCell(c.from, c.code), c.to) << int{c.code};
    }
    EXPECT_FALSE(OnBoard({1, 0}));
    EXPECT_TRUE(OnBoard({24, 16}));
}

TEST(BoardGeometry, StepIntervalIsThousandDivSpeed) {
    struct Case {
        std::int32_t speed, interval;
    };
    // Integer division drops the fraction: 1000 / 6 gives 166, 1000 / 13 gives 76.
    for (Case c : {Case{5, 200}, Case{6, 166}, Case{7, 142}, Case{8, 125}, Case{10, 100},
                   Case{13, 76}, Case{50, 20}}) {
        GameState state;
        SetSpeed(state, c.speed);
        EXPECT_EQ(state.speed, c.speed);
        EXPECT_EQ(state.stepInterval, c.interval) << c.speed;
    }
}

TEST(Random, StaysBelowItsBoundAndCoversIt) {
    Random random;
    random.Restart(7);
    EXPECT_EQ(random.Below(0), 0);
    std::array<int, 6> seen{};
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(random.Below(1), 0);
        std::int32_t v = random.Below(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++seen[static_cast<std::size_t>(v)];
    }
    for (int count : seen) EXPECT_GT(count, 50);
}

// A starting value lays out the same board wherever the game was built: these are the numbers the
// desktop game has always drawn. The large bound makes a third of the engine's numbers redrawn.
TEST(Random, AStartingValueDrawsTheSameNumbersOnEveryBuild) {
    struct Case {
        std::uint32_t start;
        std::int32_t bound;
        std::array<std::int32_t, 6> draws;
    };
    // The first two rows share a start, which shows that a draw is scaled to its bound and is not
    // a remainder: 29 * 24 / 384 = 1.8 gives 1, while 29 % 24 would give 5.
    const Case cases[] = {
        {7, 384, {29, 87, 299, 122, 168, 375}},
        {7, 24, {1, 5, 18, 7, 10, 23}},
        {1, 3, {1, 2, 2, 2, 0, 0}},
        {42, 1431655766, {1361095625, 262615471, 1047963342, 857072873, 223364983, 638279037}},
        {5489, 1000, {814, 135, 905, 835, 126, 968}},
    };
    for (const Case& c : cases) {
        Random random;
        random.Restart(c.start);
        std::array<std::int32_t, 6> drawn{};
        for (std::int32_t& value : drawn) value = random.Below(c.bound);
        EXPECT_EQ(drawn, c.draws) << "from " << c.start << ", below " << c.bound;
    }
}

TEST(Round, ExactHalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        std::int32_t rounded;
    };
    for (Case c :
         {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{99.5, 100}, Case{300.5, 300},
          Case{-0.5, 0}, Case{-1.5, -2}, Case{33.11, 33}, Case{0.49999, 0}, Case{2.51, 3}}) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    }
}

}  // namespace
}  // namespace lapinor
