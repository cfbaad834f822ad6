// Windows writes with the letters the desktop's font code drew ahead of time into the glyph
// atlas, shipped beside the executable, so that every text has the desktop's pixels, as in the
// browser. When the system cannot say where the executable is, the atlas is looked for in the
// working folder.
#include <string>

#include "platform/AtlasFonts.h"
#include "platform/GameFolders.h"

namespace lapinor::platform {

std::unique_ptr<FontLibrary> OpenFontLibrary() {
    std::string folder = ExecutablePath();
    const std::size_t slash = folder.find_last_of("\\/");
    folder.erase(slash == std::string::npos ? 0 : slash + 1);
    return OpenAtlasFonts(folder + "glyphs.dat");
}

}  // namespace lapinor::platform
