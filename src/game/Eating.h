#pragma once

#include <cstdint>

#include "game/Cell.h"
#include "game/GameState.h"

namespace lapinor {

struct Game;

// Eats the rabbit on the cell the head is about to enter; true when one was eaten, and the snake
// has then already moved.
bool TryEatRabbit(Game& game, Cell target);
// The head moves onto rabbit q, the snake grows, the cell is uncovered and the rabbit moves on,
// unless that bite wins the game.
void EatRabbit(Game& game, std::int32_t q);
// Moves the cell out of the covered part of the cover list, to the front of the uncovered part.
void UncoverCell(GameState& state, Cell cell);

}  // namespace lapinor
