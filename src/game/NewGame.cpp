#include "game/Board.h"

#include "app/Application.h"
#include "render/BoardLayer.h"

namespace lapinor {

void ResetBoard(Application& app) {
    GameState& s = app.state;
    for (std::int32_t i = 1; i <= CellCount; ++i) {
        s.coverList[i] = {(i - 1) % GridWidth + 1, (i - 1) / GridWidth + 1};
    }
    s.coveredCount = CellCount;
    s.hurryHold = false;
    s.hurry = false;
    s.hurryTimer = 0;
    s.immortal = false;
    s.immortalLeft = 0;
    s.bonusKind = bkNone;
    s.bonusLifeTimer = 0;
    s.bonusJumpTimer = 0;
    s.bonusSpawnTimer = 0;
    for (std::int32_t i = 1; i <= 5; ++i) s.rabbits[i] = {};
    RebuildBoardLayer(app);
    s.drawEnabled = true;
    s.canResume = false;
}

}  // namespace lapinor
