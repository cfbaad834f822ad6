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

namespace lapinor::platform {

// One horizontal run of a letter's ink, relative to the pen position and the text's top.
struct InkRun {
    std::int32_t y = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;  // exclusive
};

struct Glyph {
    std::int32_t advance = 0;
    std::vector<InkRun> ink;
};

// The 256 Windows-1251 characters of one face, size and weight, rasterised once.
struct GlyphSet {
    std::int32_t height = 0;
    std::array<Glyph, 256> glyphs;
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

    const GlyphSet& Get(const Font& font);
    static std::int32_t PixelHeight(std::int32_t points) { return (points * 96 + 36) / 72; }

  private:
    std::unique_ptr<GlyphSet> Rasterise(const std::string& file, std::int32_t pixels);
    std::string FileFor(const std::string& face, bool bold);

    bool ready_ = false;
    ::_FcConfig* fontconfig_ = nullptr;
    std::map<std::tuple<std::string, std::int32_t, bool>, std::unique_ptr<GlyphSet>> sets_;
    std::map<std::pair<std::string, bool>, std::string> files_;
    const GlyphSet* last_ = nullptr;
    std::tuple<std::string, std::int32_t, bool> lastKey_;
};

}  // namespace lapinor::platform
