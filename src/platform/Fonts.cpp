/*
 * Hands out letters by font: Fonts keeps one GlyphSet for each face, size and weight asked for,
 * and a set has its maker draw a letter the first time it is indexed.
 */
#include "platform/Fonts.h"

#include <utility>

namespace lapinor::platform {

GlyphSet::GlyphSet(std::int32_t height, std::unique_ptr<GlyphMaker> maker)
    : maker_(std::move(maker)), height_(height) {}

GlyphSet::GlyphSet(std::int32_t height, std::array<Glyph, 256> glyphs)
    : height_(height), glyphs_(std::move(glyphs)) {
    ready_.fill(true);
}

const Glyph& GlyphSet::operator[](unsigned char ch) {
    if (!ready_[ch]) {
        ready_[ch] = true;
        if (maker_) glyphs_[ch] = maker_->Make(ch);
    }
    return glyphs_[ch];
}

Fonts::Fonts() : library_(OpenFontLibrary()) {}

Fonts::~Fonts() = default;

GlyphSet& Fonts::Get(const Font& font) {
    auto key = std::make_tuple(font.face, font.size, font.bold);
    // Repeated requests for one font skip the map. The kept pointer stays good because the map
    // owns each set through a unique_ptr and no entry is erased here.
    if (last_ != nullptr && key == lastKey_) return *last_;
    auto& set = sets_[key];
    if (!set) set = library_->Open(font);
    last_ = set.get();
    lastKey_ = key;
    return *set;
}

}  // namespace lapinor::platform
