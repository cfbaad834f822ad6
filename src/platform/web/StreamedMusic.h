#pragma once

#include <cstddef>
#include <cstdint>

namespace lapinor::platform {

// Starts streaming the music file open as `descriptor`, of at most `most` bytes, among the page's
// sounds (see BrowserSounds): its handle, or 0 when the file or the browser does not lend itself
// to it and the file is to be decoded whole. A track the site serves that cannot be streamed is
// decoded whole at `rate` from the site's bytes instead; 0 when that cannot be started either.
int StreamMusic(int descriptor, std::size_t most, std::int32_t rate);

// Whether the file open as `descriptor` is a track the site serves beside the game's package
// (see SiteTracks): it holds no bytes of its own, and only StreamMusic can open it.
bool ServedBySite(int descriptor);

}  // namespace lapinor::platform
