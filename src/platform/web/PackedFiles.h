#pragma once

namespace lapinor::platform {

// The game's content comes as one packed download, and every file the page's file system holds
// is a view into it, so all of it stays for as long as any file does. Once the game has read
// the glyph atlas whole (when its fonts open), each content file is given bytes of its own and
// the atlas's file goes: the download and the atlas's second copy (a third of a megabyte) are
// let go.
void LetPackedDownloadGo();

}  // namespace lapinor::platform
