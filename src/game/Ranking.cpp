#include "game/Ranking.h"

#include "app/Application.h"

namespace lapinor {

// Results are not ranked yet: no game makes the hall of fame.
bool RankFinishedGame(Application&) { return false; }
std::int32_t SortHallOfFame(Application&, std::int32_t t) { return t; }
void SwapEntries(Application&, std::int32_t, std::int32_t) {}
void CommitPlayerName(Application&) {}

}  // namespace lapinor
