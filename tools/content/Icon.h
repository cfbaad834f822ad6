#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace lapinor::content {

// The window icon, 32 × 32, see-through where it holds the key colour: a green snake curled
// round a white rabbit.
Canvas PaintIcon();

// The same picture for the desktop's menus and docks: `size` × `size` RGBA rows, top first,
// see-through around the drawing.
std::vector<std::uint8_t> PaintDesktopIcon(int size);

}  // namespace lapinor::content
