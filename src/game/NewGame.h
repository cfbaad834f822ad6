#pragma once

namespace lapinor {

class Application;

// Covers the whole board again and clears what belonged to the last game's board.
void ResetBoard(Application& app);
// A fresh game: random level picture, the snake at the left of row 5, five rabbits, playing.
void NewGame(Application& app);

}  // namespace lapinor
