#pragma once

#include <string>

#include "game/Cell.h"
#include "game/GameState.h"

namespace lapinor {

struct Game;

struct ClampedCell {
    Cell cell;
    bool outside = false;  // at least one coordinate had to be pulled back onto the board
};

// Pulls a cell back onto the board, x before y, low edges before high ones.
ClampedCell ClampToBoard(Cell cell);
// True when the cell is one of the body segments between the head and the tail.
bool HitsBody(const GameState& state, Cell cell);
// One step of the snake in `direction`: into the wall, into the body, onto a rabbit or onward.
void MoveStep(Game& game);
// Plays the ending's effect, ranks the game and shows the message or the new-game question.
void EndGame(Game& game, const std::string& effect, const std::string& text);

}  // namespace lapinor
