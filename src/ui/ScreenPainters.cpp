#include "ui/ScreenPainters.h"

#include "app/Application.h"

namespace lapinor {

// No screen draws an overlay yet: every mode shows the bare board.
void PaintScreenOverlay(Application&) {}

}  // namespace lapinor
