#include "platform/AtlasFonts.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/Files.h"
#include "platform/GlyphAtlas.h"

namespace lapinor::platform {
namespace {

// The atlas is a little over a megabyte; a file many times that is not one.
constexpr std::size_t kLargestAtlas = 16 << 20;

class AtlasFonts final : public FontLibrary {
  public:
    explicit AtlasFonts(const std::string& atlasPath) {
        std::FILE* file = InputFile::Open(atlasPath).ReleaseAsStream();
        if (file == nullptr) return;
        std::string bytes;
        if (ReadWhole(file, kLargestAtlas, bytes)) ReadAtlas(bytes, faces_);
        std::fclose(file);
    }

    // A face the atlas lacks keeps its boxes and advances but shows no letters.
    std::unique_ptr<GlyphSet> Open(const Font& font) override {
        for (const AtlasFace& face : faces_) {
            if (face.face == font.face && face.size == font.size && face.bold == font.bold) {
                return std::make_unique<GlyphSet>(face.height, face.glyphs);
            }
        }
        const std::int32_t height = Fonts::PixelHeight(font.size);
        std::array<Glyph, 256> blank;
        for (Glyph& glyph : blank) glyph.advance = height / 2;
        return std::make_unique<GlyphSet>(height, blank);
    }

  private:
    std::vector<AtlasFace> faces_;
};

}  // namespace

std::unique_ptr<FontLibrary> OpenAtlasFonts(const std::string& atlasPath) {
    return std::make_unique<AtlasFonts>(atlasPath);
}

}  // namespace lapinor::platform
