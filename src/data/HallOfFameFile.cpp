#include "data/HallOfFameFile.h"

#include "app/Application.h"

namespace lapinor {

// The hall-of-fame file is not read yet: every start begins with an empty table.
void LoadHallOfFame(Application& app) {
    app.hallOfFame = HallOfFame{};
}

void SaveHallOfFame(Application&) {}

}  // namespace lapinor
