#include "platform/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/Cp1251.h"

namespace lapinor::platform {
namespace {

const char* FamilyFor(const std::string& face) {
    return face == kMonoFace ? "Liberation Mono" : "Liberation Sans";
}

}  // namespace

Fonts::Fonts() : ready_(TTF_Init() == 0) {}

Fonts::~Fonts() {
    sets_.clear();
    if (fontconfig_ != nullptr) FcConfigDestroy(fontconfig_);
    if (ready_) TTF_Quit();
}

GlyphSet& Fonts::Get(const Font& font) {
    auto key = std::make_tuple(font.face, font.size, font.bold);
    if (last_ != nullptr && key == lastKey_) return *last_;
    auto& set = sets_[key];
    if (!set) {
        const std::string file = FileFor(font.face, font.bold);
        TTF_Font* ttf =
            ready_ && !file.empty() ? TTF_OpenFont(file.c_str(), PixelHeight(font.size)) : nullptr;
        set = std::make_unique<GlyphSet>(ttf, PixelHeight(font.size));
    }
    last_ = set.get();
    lastKey_ = key;
    return *set;
}

std::string Fonts::FileFor(const std::string& face, bool bold) {
    auto key = std::make_pair(face, bold);
    auto found = files_.find(key);
    if (found != files_.end()) return found->second;

    std::string file;
    if (fontconfig_ == nullptr) fontconfig_ = FcInitLoadConfigAndFonts();
    if (FcConfig* config = fontconfig_) {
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

GlyphSet::GlyphSet(TTF_Font* font, std::int32_t pixels) : font_(font), height_(pixels) {
    if (font_ == nullptr) return;
    height_ = TTF_FontHeight(font_);
    // Crisp letters, as on the desktop the game was drawn for: every pixel is ink or box.
    TTF_SetFontHinting(font_, TTF_HINTING_MONO);
}

GlyphSet::~GlyphSet() {
    if (font_ != nullptr) TTF_CloseFont(font_);
}

const Glyph& GlyphSet::operator[](unsigned char ch) {
    Glyph& glyph = glyphs_[ch];
    if (ready_[ch]) return glyph;
    ready_[ch] = true;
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
            glyph.ink.push_back({y, x + offsetX, end + offsetX});
            x = end;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
}

}  // namespace lapinor::platform
