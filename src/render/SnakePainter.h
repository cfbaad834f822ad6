#pragma once

namespace lapinor {

class Application;

// Paints the snake and the bonus over the board layer copied into the frame.
void PaintSnakeAndBonus(Application& app);

}  // namespace lapinor
