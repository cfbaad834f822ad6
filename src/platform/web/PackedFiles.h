#pragma once

namespace lapinor::platform {

// The game's content comes as one packed download, and every file the page's file system holds
// is a view into it, so all of it stays for as long as any file does. Once the game has read
// the glyph atlas whole (when its fonts open), the atlas's file goes, each small content file is
// given bytes of its own, and the larger ones (the level pictures, the sounds, the grass: most of
// the content's megabyte) are handed to the browser to hold outside the page: a Blob, as the
// music tracks are. Such a file keeps its name and size; its bytes come back when the game opens
// it (see SetBringFileBytes) and go again when the last open of it closes.
void LetPackedDownloadGo();

}  // namespace lapinor::platform
