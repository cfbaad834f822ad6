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

// The icon of a phone's home screen: the same drawing in the middle `inner` part of a `size` ×
// `size` square, over the page's black up to its edges. A phone may cut the square into a circle
// or a rounded square; the middle four fifths are never cut.
std::vector<std::uint8_t> PaintHomeScreenIcon(int size, float inner);

}  // namespace lapinor::content
