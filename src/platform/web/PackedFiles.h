#pragma once

namespace lapinor::platform {

// The game's content comes as one packed download, and every file the page's file system holds
// is a view into it, so all of it stays for as long as any file does. Once the game has read
// the glyph atlas whole (when its fonts open), the atlas's file goes, each small content file is
// given bytes of its own, and the larger ones (the level pictures, the sounds, the grass: most of
// the content's megabyte) are handed to the browser to hold outside the page: a Blob, as the
// music tracks are. Such a file keeps its name and size; its bytes come back when it is opened
// (BringHeldBytes) and go again when the last open of it closes.
void LetPackedDownloadGo();

// Brings back the bytes of the file open as `descriptor` when the browser holds them (waiting
// for them); true when the file's bytes are in the page (or always were), false when the browser
// could not give them (the file is then to be read as unreadable).
bool BringHeldBytes(int descriptor);

}  // namespace lapinor::platform
