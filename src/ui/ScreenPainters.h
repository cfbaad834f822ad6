#pragma once

namespace lapinor {

class Application;

// Draws the overlay of the current screen over the board, the snake and the bonus.
void PaintScreenOverlay(Application& app);

// Whether the current screen has a text field, and with it the blinking caret.
bool ScreenShowsCaret(const Application& app);

}  // namespace lapinor
