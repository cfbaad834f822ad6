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

// The atlas is a third of a megabyte; a file many times that is not one.
constexpr std::size_t kLargestAtlas = 16 << 20;

// The atlas file's bytes, when it is there, whole and well formed; nothing otherwise.
std::string ReadAtlasFile(const std::string& atlasPath, std::vector<AtlasEntry>& entries) {
    std::string bytes;
    std::FILE* file = InputFile::Open(atlasPath).ReleaseAsStream();
    if (file == nullptr) return bytes;
    if (!ReadWhole(file, kLargestAtlas, bytes) || !IndexAtlas(bytes, entries)) bytes.clear();
    std::fclose(file);
    return bytes;
}

// The atlas is kept as the file has it, a few bytes a letter, and a face's letters are laid out
// only when the game first writes in it: most of the faces are never written in in one sitting.
class AtlasFonts final : public FontLibrary {
  public:
    explicit AtlasFonts(const std::string& atlasPath)
        : bytes_(ReadAtlasFile(atlasPath, entries_)) {}

    // A face the atlas lacks keeps its boxes and advances but shows no letters.
    std::unique_ptr<GlyphSet> Open(const Font& font) override {
        for (const AtlasEntry& entry : entries_) {
            if (entry.face != font.face || entry.size != font.size || entry.bold != font.bold) {
                continue;
            }
            AtlasFace face;
            if (ReadAtlasFace(bytes_, entry.at, face)) {
                return std::make_unique<GlyphSet>(face.height, std::move(face.glyphs));
            }
            break;
        }
        const std::int32_t height = Fonts::PixelHeight(font.size);
        std::array<Glyph, 256> blank;
        for (Glyph& glyph : blank) glyph.advance = height / 2;
        return std::make_unique<GlyphSet>(height, blank);
    }

  private:
    std::vector<AtlasEntry> entries_;
    std::string bytes_;
};

}  // namespace

std::unique_ptr<FontLibrary> OpenAtlasFonts(const std::string& atlasPath) {
    return std::make_unique<AtlasFonts>(atlasPath);
}

}  // namespace lapinor::platform
