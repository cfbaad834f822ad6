/*
 * Turns a nonzero speed into whole milliseconds per step: 5 gives 200.
 */
#include "game/GameState.h"

namespace lapinor {

void SetSpeed(GameState& state, std::int32_t speed) {
    state.speed = speed;
    state.stepInterval = 1000 / speed;
}

}  // namespace lapinor
