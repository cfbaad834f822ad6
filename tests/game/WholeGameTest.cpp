/*
 * Plays whole games tick by tick until they are won, checking the game state after each tick. The
 * pilot turns the head through the real key handlers, following a closed trip over the board; the
 * tick then moves the game on, and BrokenInvariant looks for a broken rule and names the first it
 * finds. The winning tick ends the loop before that check, and the final message, time and score
 * are examined instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Keyboard.h"
#include "game/PlayingGame.h"

namespace lapinor {
namespace {

using testing::PlayingGame;

// Поздравляю! Вы победили! ^_^
const std::string kWinText =
    "\xCF\xEE\xE7\xE4\xF0\xE0\xE2\xEB\xFF\xFE! \xC2\xFB \xEF\xEE\xE1\xE5\xE4\xE8\xEB\xE8! ^_^";

// Numbers cells row by row from 0: {1, 1} gives 0 and {24, 16} gives 383. An off-board cell would
// index outside the arrays, so callers test OnBoard first.
std::int32_t IndexOf(Cell c) {
    return (c.y - 1) * GridWidth + (c.x - 1);
}

// What must hold after every tick of a game under way; empty when all is well.
std::string BrokenInvariant(const GameState& s) {
    std::array<bool, CellCount> seen{};
    // The whole list is walked, not just its covered part: 384 on-board entries without a repeat
    // mean that each cell is listed exactly once. Uncovering may reorder the list but must not
    // lose a cell.
    for (std::int32_t k = 1; k <= CellCount; ++k) {
        const Cell c = s.coverList[k];
        if (!OnBoard(c)) return "cover list holds an off-board cell";
        if (seen[IndexOf(c)]) return "cover list holds a cell twice";
        seen[IndexOf(c)] = true;
    }
    if (s.coveredCount < 7 || s.coveredCount > CellCount) return "covered count out of range";

    std::array<bool, CellCount> covered{};
    for (std::int32_t k = 1; k <= s.coveredCount; ++k) covered[IndexOf(s.coverList[k])] = true;
    for (std::int32_t q = 1; q <= 5; ++q) {
        if (!OnBoard(s.rabbits[q]) || !covered[IndexOf(s.rabbits[q])]) {
            return "rabbit " + std::to_string(q) + " off the covered cells";
        }
        for (std::int32_t p = 1; p < q; ++p) {
            if (s.rabbits[p] == s.rabbits[q]) return "two rabbits share a cell";
        }
    }

    if (s.snakeLength < 5 || s.snakeLength > 383) return "snake length out of range";
    for (std::int32_t k = 1; k <= s.snakeLength; ++k) {
        if (!OnBoard(s.snake[k])) return "segment " + std::to_string(k) + " off the board";
        if (k > 1) {
            const Cell a = s.snake[k - 1], b = s.snake[k];
            // A distance of 1 along the rows and columns rules out gaps, diagonal links and two
            // successive segments on one cell.
            if (std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1) return "segments apart";
        }
    }
    // Whole-number division: speed 5 gives 200 ms, speed 12 gives 83 ms.
    if (s.stepInterval != 1000 / s.speed) return "step interval out of step with speed";
    return "";
}

// Steers the head along the round trip over every cell, so that every rabbit is met sooner or
// later and the body, trailing behind along the same trip, is never in the way.
struct Pilot {
    std::array<Cell, CellCount> next{};

    Pilot() {
        const std::vector<Cell> trip = testing::RoundTrip();
        for (std::size_t i = 0; i < trip.size(); ++i) {
            // The remainder closes the loop: the last cell, {1, 2}, leads back to {1, 1}.
            next[IndexOf(trip[i])] = trip[(i + 1) % trip.size()];
        }
    }

    void Steer(Application& app) const {
        const GameState& s = app.state;
        const Cell head = s.snake[1];
        const Cell to = next[IndexOf(head)];
        std::uint16_t key = platform::vkRight;
        if (to.x < head.x) key = platform::vkLeft;
        if (to.y < head.y) key = platform::vkUp;
        if (to.y > head.y) key = platform::vkDown;
        // A step takes several ticks, so once the turn is pending the later calls press nothing.
        if (NeighbourCell(head, s.pendingDirection) == to) return;
        HandleKeyDown(app, key, {});
        HandleKeyUp(app, key, {});  // a tap: no hurry
    }
};

TEST(WholeGame, SteeringOverEveryRabbitWinsWithEveryRuleHoldingAfterEveryTick) {
    const Pilot pilot;
    for (std::uint32_t start : {11u, 12u}) {
        PlayingGame g(start);
        GameState& s = g.s;
        std::int64_t ticks = 0;
        std::int32_t bonusesTaken = 0;
        // The tick limit keeps a game that is never won from hanging the test; the screen check
        // below then fails.
        while (s.screenMode == smPlaying && ticks < 2'000'000) {
            pilot.Steer(g.app);
            const BonusKind bonusBefore = s.bonusKind;
            g.Tick();
            ++ticks;
            // A bonus also vanishes when its time runs out, so it counts as taken only if the head
            // is on its cell.
            if (bonusBefore != bkNone && s.bonusKind == bkNone && s.snake[1] == s.bonusCell) {
                ++bonusesTaken;
            }
            // The state of a finished game breaks the rules on purpose: a win leaves 0 covered
            // cells, below the allowed 7.
            if (s.screenMode != smPlaying) break;
            const std::string broken = BrokenInvariant(s);
            ASSERT_EQ(broken, "") << "start " << start << ", tick " << ticks;
        }
        EXPECT_EQ(s.screenMode, smMessage) << start;
        EXPECT_EQ(g.app.screens.messageLine1, kWinText) << start;
        EXPECT_EQ(s.coveredCount, 0);
        EXPECT_EQ(s.playTime, ticks * 20);
        // The result is already in its slot here, though no name has been confirmed.
        EXPECT_EQ(g.app.hallOfFame.entries[s.recordRank].percent, 100);
        EXPECT_GT(bonusesTaken, 0) << start;
        std::cout << "start " << start << ": won in " << ticks << " ticks, length " << s.snakeLength
                  << ", speed " << s.speed << ", bonuses " << bonusesTaken << "\n";
    }
}

}  // namespace
}  // namespace lapinor
