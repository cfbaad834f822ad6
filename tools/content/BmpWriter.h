#pragma once

#include <filesystem>

#include "Canvas.h"

namespace lapinor::content {

// An uncompressed 24-bit Windows bitmap, rows bottom-up and padded to four bytes.
bool WriteBmp(const std::filesystem::path& path, const Canvas& picture);

}  // namespace lapinor::content
