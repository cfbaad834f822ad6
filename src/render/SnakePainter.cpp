#include "render/SnakePainter.h"

#include "app/Application.h"

namespace lapinor {

// Nothing moves on the board yet, so there is no snake or bonus to paint.
void PaintSnakeAndBonus(Application&) {}

}  // namespace lapinor
