#pragma once

namespace lapinor {

class Application;

// Covers the whole board again and clears what belonged to the last game's board.
void ResetBoard(Application& app);

}  // namespace lapinor
