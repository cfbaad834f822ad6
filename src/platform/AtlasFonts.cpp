#include "platform/AtlasFonts.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/GlyphAtlas.h"

namespace lapinor::platform {
namespace {

// The atlas is a little over a megabyte; a file many times that is not one.
constexpr std::size_t kLargestAtlas = 16 << 20;

// The atlas's faces as the file has them; none when it is missing or damaged.
std::vector<AtlasFace> ReadAtlasFile(const std::string& atlasPath) {
    std::vector<AtlasFace> faces;
    std::FILE* file = InputFile::Open(atlasPath).ReleaseAsStream();
    if (file == nullptr) return faces;
    {
        std::string bytes;
        if (ReadWhole(file, kLargestAtlas, bytes)) ReadAtlas(bytes, faces);
    }
    std::fclose(file);
    return faces;
}

class AtlasFonts final : public FontLibrary {
  public:
    explicit AtlasFonts(std::string atlasPath)
        : path_(std::move(atlasPath)), faces_(ReadAtlasFile(path_)), opened_(faces_.size()) {}

    // A face the atlas lacks keeps its boxes and advances but shows no letters. The game's fonts
    // open each face once and keep it, so its letters move into the set rather than being held
    // twice; a face opened again is read from the atlas once more.
    std::unique_ptr<GlyphSet> Open(const Font& font) override {
        for (std::size_t i = 0; i < faces_.size(); ++i) {
            AtlasFace& face = faces_[i];
            if (face.face != font.face || face.size != font.size || face.bold != font.bold) {
                continue;
            }
            if (!opened_[i]) {
                opened_[i] = true;
                return std::make_unique<GlyphSet>(face.height, std::move(face.glyphs));
            }
            for (AtlasFace& again : ReadAtlasFile(path_)) {
                if (again.face == face.face && again.size == face.size && again.bold == face.bold) {
                    return std::make_unique<GlyphSet>(again.height, std::move(again.glyphs));
                }
            }
            break;
        }
        const std::int32_t height = Fonts::PixelHeight(font.size);
        std::array<Glyph, 256> blank;
        for (Glyph& glyph : blank) glyph.advance = height / 2;
        return std::make_unique<GlyphSet>(height, blank);
    }

  private:
    std::string path_;
    std::vector<AtlasFace> faces_;
    std::vector<bool> opened_;
};

}  // namespace

std::unique_ptr<FontLibrary> OpenAtlasFonts(const std::string& atlasPath) {
    return std::make_unique<AtlasFonts>(atlasPath);
}

}  // namespace lapinor::platform
