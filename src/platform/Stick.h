#pragma once

#include <cstdint>

namespace lapinor::platform {

enum class StickDirection : std::uint8_t { none, left, up, right, down };

// Where the left stick points after it moved to (x, y), in the range of a signed 16-bit axis (as
// SDL reports it) with y growing downwards, when it pointed `held` before. A push counts from half
// way out and lasts until the stick is back within a quarter of the way or turned well past the
// diagonal, so a shaky thumb at either edge sends no flurry of arrows.
StickDirection StickAfter(StickDirection held, std::int32_t x, std::int32_t y);

}  // namespace lapinor::platform
