#pragma once

namespace lapinor {

class Application;

// Draws the overlay of the current screen over the board, the snake and the bonus.
void PaintScreenOverlay(Application& app);

}  // namespace lapinor
