#pragma once

#include "Canvas.h"

namespace lapinor::content {

// The lawn that covers the hidden picture in the skin style: thick blades over dark soil,
// bigger than the 601 × 401 board so it covers every cell.
Canvas PaintGrass();

}  // namespace lapinor::content
