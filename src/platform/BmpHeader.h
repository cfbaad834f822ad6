#pragma once

#include <cstdint>
#include <cstdio>

namespace lapinor::platform {

// The picture's size from a BMP's headers, before the picture itself is read; the file is left at
// its start. The small OS/2 header keeps 16-bit sizes; a negative height means rows top down.
bool ReadBmpSize(std::FILE* file, std::int64_t& width, std::int64_t& height);

}  // namespace lapinor::platform
