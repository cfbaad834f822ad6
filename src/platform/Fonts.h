#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Image.h"

namespace lapinor::platform {

// One horizontal run of a letter's ink, relative to the pen position and the text's top. A
// letter is never a thousand pixels from its pen: 16 bits each keep the game's hundred thousand
// runs in half the memory.
struct InkRun {
    std::int16_t y = 0;
    std::int16_t left = 0;
    std::int16_t right = 0;  // exclusive

    bool operator==(const InkRun&) const = default;
};

struct Glyph {
    std::int32_t advance = 0;
    std::vector<InkRun> ink;

    bool operator==(const Glyph&) const = default;
};

// Draws one letter of a face, size and weight: the back end's own font code.
class GlyphMaker {
  public:
    virtual ~GlyphMaker() = default;
    virtual Glyph Make(unsigned char ch) = 0;
};

// The 256 Windows-1251 characters of one face, size and weight.
class GlyphSet {
  public:
    // Each letter drawn by `maker` the first time it is asked for, and kept.
    GlyphSet(std::int32_t height, std::unique_ptr<GlyphMaker> maker);
    // Letters drawn ahead of time, taken whole.
    GlyphSet(std::int32_t height, std::array<Glyph, 256> glyphs);
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    std::int32_t Height() const { return height_; }
    const Glyph& operator[](unsigned char ch);

  private:
    std::unique_ptr<GlyphMaker> maker_;
    std::int32_t height_;
    std::array<Glyph, 256> glyphs_;
    std::array<bool, 256> ready_{};
};

// Where a back end's letters come from: it opens one face, size and weight at a time.
class FontLibrary {
  public:
    virtual ~FontLibrary() = default;
    // Sets going, on a thread of its own where the back end has one, what its first Open needs.
    virtual void Prepare() {}
    virtual std::unique_ptr<GlyphSet> Open(const Font& font) = 0;
};
// The back end's library: the desktop's font files, or the glyph atlas in the browser.
std::unique_ptr<FontLibrary> OpenFontLibrary();

// Every text of the game goes through here. On the desktop "MS Sans Serif" is drawn with
// Liberation Sans and "Lucida Console" with Liberation Mono, found through fontconfig; without
// them texts keep their boxes and advances but show no letters. In the browser the same letters
// come from the glyph atlas the desktop's font code drew.
class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The game's start-up asks for the letters ahead, while it reads its files.
    void Prepare() { library_->Prepare(); }
    GlyphSet& Get(const Font& font);
    static std::int32_t PixelHeight(std::int32_t points) { return (points * 96 + 36) / 72; }

  private:
    // Declared first: the sets it opened go before it does.
    std::unique_ptr<FontLibrary> library_;
    std::map<std::tuple<std::string, std::int32_t, bool>, std::unique_ptr<GlyphSet>> sets_;
    GlyphSet* last_ = nullptr;
    std::tuple<std::string, std::int32_t, bool> lastKey_;
};

}  // namespace lapinor::platform
