#pragma once

#include "Canvas.h"

namespace lapinor::content {

// The window icon, 32 × 32, see-through where it holds the key colour: a green snake curled
// round a white rabbit.
Canvas PaintIcon();

}  // namespace lapinor::content
