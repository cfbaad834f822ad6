#pragma once

#include <cstdint>

namespace lapinor {

struct Game;

// Puts the finished game into the hall of fame; true when it made the top ten.
bool RankFinishedGame(Game& game);
// Ranks places 1 ... n and says where the entry from place t went.
std::int32_t SortHallOfFame(Game& game, std::int32_t t);
void SwapEntries(Game& game, std::int32_t a, std::int32_t b);
// The player confirmed the name: the new entry takes it and counts; the hall of fame is shown.
void CommitPlayerName(Game& game);
// A top-ten result the player walked away from (another screen, or quitting) counts under the
// current name, as if confirmed; nothing happens when no result is waiting for its name.
void CountResultAwaitingName(Game& game);

}  // namespace lapinor
