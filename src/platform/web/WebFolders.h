#pragma once

namespace lapinor::platform {

// Where the page keeps the game's files in its own file system. The content comes with the site
// and is only read; the player's folder lives in the browser's storage (IndexedDB) and is looked
// in first, as an installed desktop game's is.
constexpr const char* kContentFolder = "/lapinor/game";
constexpr const char* kPlayerFolder = "/lapinor/player";
// The letters the desktop's font code drew, for the browser to write with.
constexpr const char* kGlyphAtlasPath = "/lapinor/glyphs.dat";

}  // namespace lapinor::platform
