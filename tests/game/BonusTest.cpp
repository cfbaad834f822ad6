/*
 * Drives a bonus through appearing, jumping, vanishing and being taken, mostly by setting a clock
 * just short of an event and then advancing the game in ticks of 20 ms. Some tests call
 * AdvanceBonusClocks on its own, others run whole ticks, in which a step of the snake can land on
 * the bonus. Chance is handled in two ways: a copy of the game's Random predicts the draws, or a
 * search finds a start value that forces them. Both depend on the game drawing in the same order
 * and from the same ranges as the tests do.
 */
#include "game/Bonus.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/Movement.h"
#include "game/PlayingGame.h"

namespace lapinor {
namespace {

using testing::PlayingGame;

// The first fixed random start whose next draw below n is `wanted`.
std::uint32_t StartDrawing(std::int32_t n, std::int32_t wanted) {
    // The loop has no upper limit, so `wanted` must be a value that Below(n) can return. The start
    // found fixes only the first draw after Restart.
    for (std::uint32_t start = 1;; ++start) {
        Random r;
        r.Restart(start);
        if (r.Below(n) == wanted) return start;
    }
}

// Clears all three clocks, so a test that wants a jump or the end of the bonus to be due must set
// that clock after this call.
void PutBonus(GameState& s, BonusKind kind, Cell cell) {
    s.bonusKind = kind;
    s.bonusCell = cell;
    s.bonusLifeTimer = 0;
    s.bonusJumpTimer = 0;
    s.bonusSpawnTimer = 0;
}

TEST(Bonus, AnAttemptComesAfterFourteenSecondsRowDrawnBeforeColumn) {
    bool sawBonus = false, sawNothing = false;
    PlayingGame g;
    // Tries up to 40 starts until one attempt has brought a bonus and another has brought nothing,
    // since a single start can show only one of the two.
    for (std::uint32_t start = 1; start <= 40 && !(sawBonus && sawNothing); ++start) {
        g.Restart(start);
        GameState& s = g.s;
        // 699 ticks of 20 ms make 13980 ms, one tick short of the 14 s at which the attempt is
        // made.
        for (std::int32_t t = 1; t < 700; ++t) AdvanceBonusClocks(g.app.game);
        ASSERT_EQ(s.bonusKind, bkNone);
        ASSERT_EQ(s.bonusSpawnTimer, 13980);

        // Copied just before the deciding tick, so drawing from the copy predicts the game's next
        // numbers without using them up.
        Random expected = g.app.random;
        const std::int32_t y = expected.Below(GridHeight) + 1;
        const std::int32_t x = expected.Below(GridWidth) + 1;
        const BonusKind kind = expected.Below(4);
        AdvanceBonusClocks(g.app.game);  // the 700th tick
        // The cell is checked before the kind is looked at, because an attempt stores its cell
        // even when it brings nothing.
        EXPECT_EQ(s.bonusCell, (Cell{x, y}));
        EXPECT_EQ(s.bonusKind, kind);
        EXPECT_EQ(s.bonusSpawnTimer, 0);
        EXPECT_EQ(s.bonusLifeTimer, 0);
        EXPECT_EQ(s.bonusJumpTimer, 0);
        if (kind != bkNone) {
            sawBonus = true;
            continue;
        }
        // Nothing came: the next attempt is another 14 s away.
        sawNothing = true;
        for (std::int32_t t = 1; t < 700; ++t) AdvanceBonusClocks(g.app.game);
        EXPECT_EQ(s.bonusSpawnTimer, 13980);
        AdvanceBonusClocks(g.app.game);
        EXPECT_EQ(s.bonusSpawnTimer, 0);
    }
    EXPECT_TRUE(sawBonus);
    EXPECT_TRUE(sawNothing);
}

TEST(Bonus, JumpsSixTimesAndVanishesAtSevenSeconds) {
    for (std::uint32_t start : {3u, 4u, 5u}) {
        PlayingGame g(start);
        GameState& s = g.s;
        PutBonus(s, bkResetSpeed, {12, 8});
        Random expected = g.app.random;
        Cell cell{12, 8};
        for (std::int32_t second = 1; second <= 6; ++second) {
            for (std::int32_t t = 1; t < 50; ++t) AdvanceBonusClocks(g.app.game);
            EXPECT_EQ(s.bonusCell, cell) << "before jump " << second;
            AdvanceBonusClocks(g.app.game);
            // Five codes can be drawn, the four directions and dirStay. A neighbour beyond the
            // edge is clamped back, so such a jump uses up a draw but leaves the cell as it was.
            cell =
                ClampToBoard(NeighbourCell(cell, static_cast<Direction>(expected.Below(5)))).cell;
            EXPECT_EQ(s.bonusCell, cell) << "jump " << second;
        }
        for (std::int32_t t = 1; t < 50; ++t) AdvanceBonusClocks(g.app.game);
        EXPECT_EQ(s.bonusKind, bkResetSpeed);
        AdvanceBonusClocks(g.app.game);  // 350 ticks: 7 s
        EXPECT_EQ(s.bonusKind, bkNone);
        EXPECT_EQ(s.bonusCell, cell);
        // No seventh jump was drawn.
        EXPECT_EQ(g.app.random.Below(1000000), expected.Below(1000000));
        // The wait for the next bonus does not run while one is on the board, nor in the tick in
        // which it vanishes.
        EXPECT_EQ(s.bonusSpawnTimer, 0);
        // After 349 ticks this clock stood at 980. Reading 20 instead of 1000 means that it was
        // set back to zero as the bonus vanished and then counted this same tick.
        EXPECT_EQ(s.bonusJumpTimer, 20);
    }
}

TEST(Bonus, AJumpOverTheEdgeLeavesTheBonusWhereItWas) {
    struct Case {
        Cell from;
        Direction code;
        Cell to;
    };
    const Case cases[] = {
        {{12, 16}, dirDown, {12, 16}}, {{12, 1}, dirUp, {12, 1}},   {{1, 8}, dirLeft, {1, 8}},
        {{24, 8}, dirRight, {24, 8}},  {{12, 8}, dirStay, {12, 8}}, {{12, 16}, dirUp, {12, 15}},
        {{1, 8}, dirRight, {2, 8}},
    };
    PlayingGame g;
    for (const Case& c : cases) {
        PutBonus(g.s, bkShorten, c.from);
        // One more tick brings the clock to 1000, when a jump is due, so the draw forced on the
        // next line is the one that decides it.
        g.s.bonusJumpTimer = 980;
        g.app.random.Restart(StartDrawing(5, c.code));
        AdvanceBonusClocks(g.app.game);
        EXPECT_EQ(g.s.bonusCell, c.to) << int{c.code};
        EXPECT_EQ(g.s.bonusJumpTimer, 0);
    }
}

TEST(Bonus, AJumpOntoTheHeadIsNotATake) {
    PlayingGame g;
    GameState& s = g.s;
    g.ParkRabbits();
    PutBonus(s, bkShorten, {5, 6});  // under the head
    s.bonusJumpTimer = 980;
    g.app.random.Restart(StartDrawing(5, dirUp));
    g.Tick();
    ASSERT_EQ(s.bonusCell, (Cell{5, 5}));
    ASSERT_EQ(s.snake[1], (Cell{5, 5}));
    EXPECT_EQ(s.bonusKind, bkShorten);
    // The head now moves on from {5, 5} to {6, 5}. The bonus it was standing on stays, as only the
    // cell where a step ends counts.
    g.TicksToNextStep();
    EXPECT_EQ(s.snake[1], (Cell{6, 5}));
    EXPECT_EQ(s.bonusKind, bkShorten);
}

// A step that ends on the bonus takes it, whatever the step was.
TEST(Bonus, TakingEachKind) {
    struct Case {
        const char* name;
        BonusKind kind;
        std::int32_t lengthBefore, speedBefore;
        bool immortalBefore;
        std::int32_t lengthAfter, speedAfter;
        bool immortalAfter;
        std::int32_t immortalLeftAfter;
    };
    const Case cases[] = {
        {"shorten", bkShorten, 9, 9, false, 5, 9, false, 0},
        {"shorten a short snake", bkShorten, 5, 9, false, 5, 9, false, 0},
        {"reset speed", bkResetSpeed, 9, 9, false, 9, 5, false, 0},
        {"reset speed at 5", bkResetSpeed, 9, 5, false, 9, 5, false, 0},
        // The countdown already runs in the tick of the pickup.
        {"immortality", bkImmortal, 9, 9, false, 9, 9, true, 15880},
        {"immortality again", bkImmortal, 9, 9, true, 9, 9, true, 15880},
        {"an attempt that drew nothing", bkNone, 9, 9, false, 9, 9, false, 0},
    };
    PlayingGame g;
    for (const Case& c : cases) {
        g.Restart(1);
        GameState& s = g.s;
        g.ParkRabbits();
        g.PlaceSnake({{12, 3}, {11, 3}, {10, 3}, {9, 3}, {8, 3}, {7, 3}, {6, 3}, {5, 3}, {4, 3}});
        // Nine cells are always laid out but the length may be set to 5, so the rows for a short
        // snake start from the same cells as the others.
        s.snakeLength = c.lengthBefore;
        SetSpeed(s, c.speedBefore);
        s.immortal = c.immortalBefore;
        s.immortalLeft = c.immortalBefore ? 3000 : 0;
        PutBonus(s, c.kind, {13, 3});
        g.StepDueNextTick();
        g.Tick();
        EXPECT_EQ(s.snake[1], (Cell{13, 3})) << c.name;
        EXPECT_EQ(s.bonusKind, bkNone) << c.name;
        EXPECT_EQ(s.snakeLength, c.lengthAfter) << c.name;
        EXPECT_EQ(s.speed, c.speedAfter) << c.name;
        EXPECT_EQ(s.stepInterval, 1000 / c.speedAfter) << c.name;
        EXPECT_EQ(s.immortal, c.immortalAfter) << c.name;
        // A pickup sets 15900 ms and the same tick takes off 20, which gives 15880. The row that
        // starts with 3000 left ends at the same figure, so a second pickup renews the time and
        // does not add to it.
        EXPECT_EQ(s.immortalLeft, c.immortalLeftAfter) << c.name;
        EXPECT_EQ(s.snake[5], (Cell{9, 3})) << c.name;  // the first five stay where they are
        // The step is handled before the bonus clocks, so the wait for the next bonus already
        // counts the tick of the pickup.
        EXPECT_EQ(s.bonusSpawnTimer, 20) << c.name;
    }
}

TEST(Bonus, ImmortalityLastsSevenHundredNinetyTicksCountingThePickup) {
    PlayingGame g;
    GameState& s = g.s;
    g.ParkRabbits();
    PutBonus(s, bkImmortal, {6, 5});
    ASSERT_EQ(g.TicksToNextStep(), 10);
    ASSERT_TRUE(s.immortal);  // tick 1 of the countdown
    // With the pickup that makes 789 ticks, and 15900 - 789 * 20 = 120. The next tick reaches 100,
    // and there the spell ends, not at zero.
    g.Tick(788);
    EXPECT_TRUE(s.immortal);
    EXPECT_EQ(s.immortalLeft, 120);
    EXPECT_EQ(s.snake[1], (Cell{24, 5}));  // waiting at the wall all this while
    EXPECT_EQ(s.screenMode, smPlaying);
    g.Tick();  // tick 790
    EXPECT_FALSE(s.immortal);
    EXPECT_EQ(s.immortalLeft, 100);
}

TEST(Bonus, AStepOntoARabbitAndTheBonusEatsFirstThenTakes) {
    PlayingGame g;
    GameState& s = g.s;
    g.ParkRabbits();
    s.rabbits[1] = {6, 5};
    PutBonus(s, bkShorten, {6, 5});
    g.PlaceSnake({{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {1, 6}, {1, 7}});
    g.StepDueNextTick();
    g.Tick();
    // One less than the 24 * 16 = 384 cells of the board, so the rabbit was eaten in the same step
    // that took the bonus.
    EXPECT_EQ(s.coveredCount, 383);
    // The shortening comes last, so nothing that eating adds to the length is left over.
    EXPECT_EQ(s.snakeLength, 5);
    EXPECT_EQ(s.snake[1], (Cell{6, 5}));
    EXPECT_EQ(s.bonusKind, bkNone);
}

// The first fixed random start whose attempt at a bonus brings `kind`.
std::uint32_t StartBringing(BonusKind kind) {
    for (std::uint32_t start = 1;; ++start) {
        Random r;
        r.Restart(start);
        // An attempt draws row, column and kind in that order. The first two are thrown away here
        // only to bring the generator to the draw that decides the kind.
        r.Below(GridHeight);
        r.Below(GridWidth);
        if (r.Below(4) == kind) return start;
    }
}

// The frame is composed again only after a tick that says it changed what the board shows, so a
// tick that says nothing must have changed nothing seen.
TEST(Bonus, ATickSaysWhetherItChangedWhatTheBoardShows) {
    struct Case {
        const char* name;
        std::function<void(PlayingGame&)> set;
        bool shows;
    };
    const Case cases[] = {
        {"the clocks alone", [](PlayingGame& g) { g.s.stepTimer = 0; }, false},
        {"a step", [](PlayingGame& g) { g.StepDueNextTick(); }, true},
        {"a bonus comes",
         [](PlayingGame& g) {
             g.s.bonusSpawnTimer = 13980;
             g.app.random.Restart(StartBringing(bkImmortal));
         },
         true},
        {"an attempt brings nothing",
         [](PlayingGame& g) {
             g.s.bonusSpawnTimer = 13980;
             g.app.random.Restart(StartBringing(bkNone));
         },
         false},
        {"the bonus jumps",
         [](PlayingGame& g) {
             PutBonus(g.s, bkShorten, {12, 8});
             g.s.bonusJumpTimer = 980;
             g.app.random.Restart(StartDrawing(5, dirLeft));
         },
         true},
        {"the bonus jumps where it is",
         [](PlayingGame& g) {
             PutBonus(g.s, bkShorten, {12, 8});
             g.s.bonusJumpTimer = 980;
             // A jump is made and drawn for, but the cell stays the same, so the tick must report
             // no change.
             g.app.random.Restart(StartDrawing(5, dirStay));
         },
         false},
        {"the bonus waits",
         [](PlayingGame& g) {
             PutBonus(g.s, bkShorten, {12, 8});
         },
         false},
        {"the bonus vanishes",
         [](PlayingGame& g) {
             PutBonus(g.s, bkShorten, {12, 8});
             g.s.bonusLifeTimer = 6980;
         },
         true},
        {"the spell within a second",
         [](PlayingGame& g) {
             g.s.immortal = true;
             g.s.immortalLeft = 5020;
         },
         false},
        {"the spell at a whole second",
         [](PlayingGame& g) {
             g.s.immortal = true;
             // The tick takes 5000 to 4980, and the whole seconds left fall from 5 to 4. In the
             // row before, 5020 becomes 5000 and both count as 5, so nothing seen changes.
             g.s.immortalLeft = 5000;
         },
         true},
        {"the spell ends",
         [](PlayingGame& g) {
             g.s.immortal = true;
             g.s.immortalLeft = 120;
         },
         true},
    };
    for (const Case& c : cases) {
        PlayingGame g;
        // No step is due with this clock at zero, so a reported change can come only from what the
        // case sets up. It must precede `set`, which may make a step due.
        g.s.stepTimer = 0;
        c.set(g);
        EXPECT_EQ(OnGameTick(g.app.game), c.shows) << c.name;
    }
}

}  // namespace
}  // namespace lapinor
