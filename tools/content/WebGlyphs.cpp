/*
 * Draws the glyph atlas with the platform's fonts, turns it into bytes and writes them out.
 */
#include "WebGlyphs.h"

#include "FileOutput.h"
#include "platform/Fonts.h"
#include "platform/GlyphAtlas.h"

namespace lapinor::content {

bool WriteGlyphAtlas(const std::filesystem::path& path) {
    platform::Fonts fonts;
    return WriteWholeFile(path, platform::AtlasBytes(platform::DrawGlyphAtlas(fonts)));
}

}  // namespace lapinor::content
