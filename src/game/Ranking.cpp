#include "game/Ranking.h"

#include <utility>

#include "app/Application.h"
#include "game/Round.h"
#include "ui/Screens.h"

namespace lapinor {
namespace {

constexpr std::int32_t kPlaces = 10;
constexpr char kUnnamed[] = "Anonimus";

// Names the waiting result and counts it; a full table loses its former tenth, which the
// ranking has already pushed to place 11.
void NameAndCount(Application& app) {
    GameState& s = app.state;
    HallOfFame& h = app.hallOfFame;
    s.resultAwaitingName = false;
    if (s.recordRank < 1 || s.recordRank > kPlaces + 1) return;
    h.entries[s.recordRank].name = app.settings.playerName;
    if (h.entryCount < kPlaces) ++h.entryCount;
}

}  // namespace

bool RanksAbove(const Tscorerecord& a, const Tscorerecord& b) {
    return a.percent > b.percent || (a.percent == b.percent && a.seconds < b.seconds);
}

bool RankFinishedGame(Application& app) {
    GameState& s = app.state;
    HallOfFame& h = app.hallOfFame;
    s.recordRank = h.entryCount + 1;
    Tscorerecord& result = h.entries[s.recordRank];
    result.name = kUnnamed;
    result.percent = RoundHalfEven((CellCount - s.coveredCount) * 100.0 / CellCount);
    result.seconds = s.playTime / 1000;
    s.recordRank = SortHallOfFame(app, s.recordRank);
    // Before, a result left without its name pushed an older one out of the counted places
    // without taking its place; now it is counted whichever way the player leaves.
    s.resultAwaitingName = s.recordRank <= kPlaces;
    return s.recordRank <= kPlaces;
}

std::int32_t SortHallOfFame(Application& app, std::int32_t t) {
    const HallOfFame& h = app.hallOfFame;
    const std::int32_t n = (t == h.entryCount + 1) ? t : h.entryCount;
    for (std::int32_t c = 1; c <= n - 1; ++c) {
        for (std::int32_t d = c + 1; d <= n; ++d) {
            // Equal results are never swapped, so an older equal result stays ahead.
            if (RanksAbove(h.entries[d], h.entries[c])) {
                SwapEntries(app, c, d);
                if (d == t) t = c;
            }
        }
    }
    return t;
}

void SwapEntries(Application& app, std::int32_t a, std::int32_t b) {
    std::swap(app.hallOfFame.entries[a], app.hallOfFame.entries[b]);
}

void CommitPlayerName(Application& app) {
    NameAndCount(app);
    SetScreen(app, smHallOfFame);
}

void CountResultAwaitingName(Application& app) {
    if (app.state.resultAwaitingName) NameAndCount(app);
}

}  // namespace lapinor
