#pragma once

namespace lapinor {

struct Game;

// Covers the whole board again and clears what belonged to the last game's board.
void ResetBoard(Game& game);
// A fresh game: random level picture, the snake at the left of row 5, five rabbits, playing.
void NewGame(Game& game);

}  // namespace lapinor
