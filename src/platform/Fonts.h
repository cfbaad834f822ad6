#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Image.h"

struct _FcConfig;
struct _TTF_Font;

namespace lapinor::platform {

// One horizontal run of a letter's ink, relative to the pen position and the text's top.
struct InkRun {
    std::int32_t y = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;  // exclusive

    bool operator==(const InkRun&) const = default;
};

struct Glyph {
    std::int32_t advance = 0;
    std::vector<InkRun> ink;

    bool operator==(const Glyph&) const = default;
};

// The 256 Windows-1251 characters of one face, size and weight; each letter is rasterised the
// first time it is drawn and kept.
class GlyphSet {
  public:
    // Without a font file every letter is blank and half the height wide.
    GlyphSet(::_TTF_Font* font, std::int32_t pixels);
    ~GlyphSet();
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    std::int32_t Height() const { return height_; }
    const Glyph& operator[](unsigned char ch);

  private:
    ::_TTF_Font* font_;
    std::int32_t height_;
    std::array<Glyph, 256> glyphs_;
    std::array<bool, 256> ready_{};
};

// Every text of the game goes through here. "MS Sans Serif" is drawn with Liberation Sans and
// "Lucida Console" with Liberation Mono, found through fontconfig; without them texts keep their
// boxes and advances but show no letters.
class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    GlyphSet& Get(const Font& font);
    static std::int32_t PixelHeight(std::int32_t points) { return (points * 96 + 36) / 72; }

  private:
    std::string FileFor(const std::string& face, bool bold);

    bool ready_ = false;
    ::_FcConfig* fontconfig_ = nullptr;
    std::map<std::tuple<std::string, std::int32_t, bool>, std::unique_ptr<GlyphSet>> sets_;
    std::map<std::pair<std::string, bool>, std::string> files_;
    GlyphSet* last_ = nullptr;
    std::tuple<std::string, std::int32_t, bool> lastKey_;
};

}  // namespace lapinor::platform
