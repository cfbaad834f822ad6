#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/Fonts.h"

namespace lapinor::platform {
namespace {

// Font files run to a few hundred kilobytes; a much larger one is read from the disk as it is
// drawn.
constexpr std::size_t kMostFontBytes = 32u << 20;

const char* FamilyFor(const std::string& face) {
    return face == kMonoFace ? "Liberation Mono" : "Liberation Sans";
}

// One face, size and weight of a font file, drawn a letter at a time; without the file every
// letter is blank and half the height wide.
class TtfGlyphs final : public GlyphMaker {
  public:
    // `bytes`, when given, is the file the font reads from, kept as long as the font is.
    TtfGlyphs(std::shared_ptr<const std::string> bytes, TTF_Font* font, std::int32_t height)
        : bytes_(std::move(bytes)), font_(font), height_(height) {
        // Crisp letters, as on the desktop the game was drawn for: every pixel is ink or box.
        if (font_ != nullptr) TTF_SetFontHinting(font_, TTF_HINTING_MONO);
    }
    ~TtfGlyphs() override {
        if (font_ != nullptr) TTF_CloseFont(font_);
    }
    TtfGlyphs(const TtfGlyphs&) = delete;
    TtfGlyphs& operator=(const TtfGlyphs&) = delete;

    Glyph Make(unsigned char ch) override;

  private:
    std::shared_ptr<const std::string> bytes_;
    // Owned, and closed by the destructor, which is why copying is deleted; null when no font
    // could be opened.
    TTF_Font* font_;
    std::int32_t height_;
};

// The whole of a font file, for FreeType to read from memory: read from the file, every letter
// would cost a handful of seeks and reads, and the first screen draws a few hundred. Only a
// regular file is opened; `tooLarge` says that one was but is better read as it is drawn.
std::shared_ptr<const std::string> FontBytes(const std::string& file, bool& tooLarge) {
    tooLarge = false;
    std::FILE* stream = InputFile::Open(file).ReleaseAsStream();
    if (stream == nullptr) return nullptr;
    auto whole = std::make_shared<std::string>();
    const bool read = ReadWhole(stream, kMostFontBytes, *whole);
    std::fclose(stream);
    tooLarge = !read;
    return read ? whole : nullptr;
}

Glyph TtfGlyphs::Make(unsigned char ch) {
    Glyph glyph;
    if (font_ == nullptr) {
        glyph.advance = height_ / 2;
        return glyph;
    }
    char32_t cp = Cp1251ToUnicode(ch);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (ch < 32 || cp == 0xFFFD ||
        TTF_GlyphMetrics32(font_, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return glyph;
    }
    glyph.advance = advance;
    const int offsetX = minX < 0 ? minX : 0;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderGlyph32_Solid(font_, cp, white);
    if (rendered == nullptr) return glyph;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) return glyph;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w;) {
            if ((row[x] >> 24) < 128) {
                ++x;
                continue;
            }
            int end = x;
            while (end < argb->w && (row[end] >> 24) >= 128) ++end;
            glyph.ink.push_back({static_cast<std::int16_t>(y),
                                 static_cast<std::int16_t>(x + offsetX),
                                 static_cast<std::int16_t>(end + offsetX)});
            x = end;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
}

// The desktop's fonts, found through fontconfig and drawn with SDL_ttf.
class DesktopFonts final : public FontLibrary {
  public:
    DesktopFonts() : ready_(TTF_Init() == 0) {}
    ~DesktopFonts() override {
        if (loading_.valid()) fontconfig_ = loading_.get();
        if (fontconfig_ != nullptr) FcConfigDestroy(fontconfig_);
        if (ready_) TTF_Quit();
    }
    DesktopFonts(const DesktopFonts&) = delete;
    DesktopFonts& operator=(const DesktopFonts&) = delete;

    // Fontconfig reads its configuration and the cache of every font folder before it answers
    // anything, which takes longer than the rest of the game's start-up before its first frame.
    void Prepare() override;
    std::unique_ptr<GlyphSet> Open(const Font& font) override {
        const std::string file = FileFor(font.face, font.bold);
        const std::int32_t pixels = Fonts::PixelHeight(font.size);
        std::shared_ptr<const std::string> bytes;
        TTF_Font* ttf = ready_ && !file.empty() ? OpenTtf(file, pixels, bytes) : nullptr;
        const std::int32_t height = ttf != nullptr ? TTF_FontHeight(ttf) : pixels;
        return std::make_unique<GlyphSet>(height, std::make_unique<TtfGlyphs>(bytes, ttf, pixels));
    }

  private:
    ::FcConfig* Fontconfig();
    std::string FileFor(const std::string& face, bool bold);
    TTF_Font* OpenTtf(const std::string& file, std::int32_t pixels,
                      std::shared_ptr<const std::string>& bytes);

    bool ready_;
    std::future<::FcConfig*> loading_;
    ::FcConfig* fontconfig_ = nullptr;
    std::map<std::pair<std::string, bool>, std::string> files_;
    // Every size of a face reads the one copy of its file.
    std::map<std::string, std::shared_ptr<const std::string>> bytes_;
};

void DesktopFonts::Prepare() {
    if (loading_.valid() || fontconfig_ != nullptr) return;
    try {
        loading_ = std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); });
    } catch (const std::system_error&) {
        // No thread to spare: it is loaded when first asked.
    }
}

::FcConfig* DesktopFonts::Fontconfig() {
    if (loading_.valid()) {
        fontconfig_ = loading_.get();
    } else if (fontconfig_ == nullptr) {
        fontconfig_ = FcInitLoadConfigAndFonts();
    }
    return fontconfig_;
}

TTF_Font* DesktopFonts::OpenTtf(const std::string& file, std::int32_t pixels,
                                std::shared_ptr<const std::string>& bytes) {
    auto kept = bytes_.find(file);
    if (kept == bytes_.end()) {
        bool tooLarge = false;
        std::shared_ptr<const std::string> read = FontBytes(file, tooLarge);
        if (read == nullptr && !tooLarge) return nullptr;
        kept = bytes_.emplace(file, std::move(read)).first;
    }
    if (kept->second == nullptr) return TTF_OpenFont(file.c_str(), pixels);
    SDL_RWops* memory =
        SDL_RWFromConstMem(kept->second->data(), static_cast<int>(kept->second->size()));
    if (memory == nullptr) return nullptr;
    TTF_Font* font = TTF_OpenFontRW(memory, 1, pixels);
    if (font != nullptr) bytes = kept->second;
    return font;
}

std::string DesktopFonts::FileFor(const std::string& face, bool bold) {
    auto key = std::make_pair(face, bold);
    auto found = files_.find(key);
    if (found != files_.end()) return found->second;

    std::string file;
    if (FcConfig* config = Fontconfig()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FamilyFor(face)));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
                file = reinterpret_cast<const char*>(path);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    files_[key] = file;
    return file;
}

}  // namespace

std::unique_ptr<FontLibrary> OpenFontLibrary() {
    return std::make_unique<DesktopFonts>();
}

}  // namespace lapinor::platform
