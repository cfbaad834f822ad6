// The browser's game writes with the letters the desktop's font code drew ahead of time into the
// glyph atlas, so every text has the desktop's pixels.
#include "platform/AtlasFonts.h"
#include "platform/web/WebFolders.h"

namespace lapinor::platform {

std::unique_ptr<FontLibrary> OpenFontLibrary() {
    return OpenAtlasFonts(kGlyphAtlasPath);
}

}  // namespace lapinor::platform
