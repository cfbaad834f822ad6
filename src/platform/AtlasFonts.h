#pragma once

#include <memory>
#include <string>

#include "platform/Fonts.h"

namespace lapinor::platform {

// The letters the desktop's font code drew ahead of time into the glyph atlas at `atlasPath`, for
// a back end without that font code (the browser's, Windows') to write every text with exactly the
// desktop's pixels. Without a whole atlas there, every face keeps its boxes and advances but
// shows no letters, as the desktop's does without its font files.
std::unique_ptr<FontLibrary> OpenAtlasFonts(const std::string& atlasPath);

}  // namespace lapinor::platform
