#include "WebGlyphs.h"

#include "FileOutput.h"
#include "platform/Fonts.h"
#include "platform/GlyphAtlas.h"

namespace lapinor::content {

bool WriteGlyphAtlas(const std::filesystem::path& path) {
    platform::Fonts fonts;
    std::vector<platform::AtlasFace> faces;
    for (const platform::AtlasKey& key : platform::GameFontKeys()) {
        platform::Font font;
        font.face = key.face;
        font.size = key.size;
        font.bold = key.bold;
        platform::GlyphSet& set = fonts.Get(font);
        platform::AtlasFace& face = faces.emplace_back();
        face.face = key.face;
        face.size = key.size;
        face.bold = key.bold;
        face.height = set.Height();
        for (int ch = 0; ch < 256; ++ch) face.glyphs[ch] = set[static_cast<unsigned char>(ch)];
    }
    return WriteWholeFile(path, platform::AtlasBytes(faces));
}

}  // namespace lapinor::content
