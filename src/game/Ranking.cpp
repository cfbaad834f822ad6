#include "game/Ranking.h"

#include <utility>

#include "game/Game.h"
#include "game/Round.h"

namespace lapinor {
namespace {

constexpr std::int32_t kPlaces = 10;
constexpr char kUnnamed[] = "Anonimus";

// Names the waiting result and counts it; a full table loses its former tenth, which the
// ranking has already pushed to place 11.
void NameAndCount(Game& game) {
    GameState& s = game.state;
    HallOfFame& h = game.hallOfFame;
    s.resultAwaitingName = false;
    if (s.recordRank < 1 || s.recordRank > kPlaces + 1) return;
    h.entries[s.recordRank].name = game.playerName;
    if (h.entryCount < kPlaces) ++h.entryCount;
}

}  // namespace

bool RankFinishedGame(Game& game) {
    GameState& s = game.state;
    HallOfFame& h = game.hallOfFame;
    s.recordRank = h.entryCount + 1;
    ScoreRecord& result = h.entries[s.recordRank];
    result.name = kUnnamed;
    result.percent = RoundHalfEven((CellCount - s.coveredCount) * 100.0 / CellCount);
    result.seconds = s.playTime / 1000;
    s.recordRank = SortHallOfFame(game, s.recordRank);
    // Before, a result left without its name pushed an older one out of the counted places
    // without taking its place; now it is counted whichever way the player leaves.
    s.resultAwaitingName = s.recordRank <= kPlaces;
    return s.recordRank <= kPlaces;
}

std::int32_t SortHallOfFame(Game& game, std::int32_t t) {
    const HallOfFame& h = game.hallOfFame;
    const std::int32_t n = (t == h.entryCount + 1) ? t : h.entryCount;
    for (std::int32_t c = 1; c <= n - 1; ++c) {
        for (std::int32_t d = c + 1; d <= n; ++d) {
            // Equal results are never swapped, so an older equal result stays ahead.
            if (RanksAbove(h.entries[d], h.entries[c])) {
                SwapEntries(game, c, d);
                if (d == t) t = c;
            }
        }
    }
    return t;
}

void SwapEntries(Game& game, std::int32_t a, std::int32_t b) {
    std::swap(game.hallOfFame.entries[a], game.hallOfFame.entries[b]);
}

void CommitPlayerName(Game& game) {
    NameAndCount(game);
    game.consequences.ShowScreen(smHallOfFame);
}

void CountResultAwaitingName(Game& game) {
    if (game.state.resultAwaitingName) NameAndCount(game);
}

}  // namespace lapinor
