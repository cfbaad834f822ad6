#pragma once

#include <cstddef>

namespace lapinor::platform {

// Starts streaming the music file open as `descriptor`, of at most `most` bytes, among the page's
// sounds (see BrowserSounds): its handle, or 0 when the file or the browser does not lend itself
// to it and the file is to be decoded whole.
int StreamMusic(int descriptor, std::size_t most);

}  // namespace lapinor::platform
