#pragma once

#include <vector>

namespace lapinor {

class Application;
struct HallOfFame;
struct Tscorerecord;

void LoadHallOfFame(Application& app);
// Writes the table whole, taking in first the results another copy of the game saved since this
// one last read or wrote the file. Where the file is kept only later (the browser's storage), the
// table hears of it then; until then its new results still count as unsaved.
void SaveHallOfFame(Application& app);

// Whether the table's counted entries are `results`, in their order.
bool CountsExactly(const HallOfFame& table, const std::vector<Tscorerecord>& results);

// Results counted in the table that the file was not seen to take: a result entered since the
// last save, or a save that did not keep it. Never for a file that could not be read.
bool HasUnsavedResults(const HallOfFame& table);

}  // namespace lapinor
