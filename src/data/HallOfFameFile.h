#pragma once

#include <vector>

#include "data/HallOfFame.h"
#include "platform/GameFolders.h"

namespace lapinor {

// Reads the table from "system\hiscores.dat"; a file there but out of reach keeps its place.
void LoadHallOfFame(HallOfFame& table, const platform::GameFolders& folders);
// Writes the table whole, taking in first the results another copy of the game saved since this
// one last read or wrote the file. Where the file is kept only later (the browser's storage), the
// table hears of it then; until then its new results still count as unsaved. While
// `*resultAwaitingName` holds when the file comes to be written, nothing is written.
void SaveHallOfFame(HallOfFame& table, const platform::GameFolders& folders,
                    const bool* resultAwaitingName = nullptr);

// Whether the table's counted entries are `results`, in their order.
bool CountsExactly(const HallOfFame& table, const std::vector<ScoreRecord>& results);

// Results counted in the table that the file was not seen to take: a result entered since the
// last save, or a save that did not keep it. Never for a file that could not be read.
bool HasUnsavedResults(const HallOfFame& table);

}  // namespace lapinor
