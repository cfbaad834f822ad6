#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fonts.h"

namespace lapinor::platform {

// The letters of one face, size and weight, all 256 Windows-1251 characters, drawn ahead of time.
struct AtlasFace {
    std::string face;
    std::int32_t size = 0;
    bool bold = false;
    std::int32_t height = 0;
    std::array<Glyph, 256> glyphs;
};

// Every face, size and weight the game's screens write in.
struct AtlasKey {
    const char* face;
    std::int32_t size;
    bool bold;
};
std::vector<AtlasKey> GameFontKeys();
// Every letter of every one of those faces, drawn by `fonts`.
std::vector<AtlasFace> DrawGlyphAtlas(Fonts& fonts);

// The glyph atlas file: the letters the desktop's font code draws, kept so that a game without
// that font code (the browser's) writes every text with exactly the same pixels.
std::string AtlasBytes(const std::vector<AtlasFace>& faces);
// False, with `faces` empty, for anything but a whole, well-formed atlas within its bounds.
bool ReadAtlas(std::string_view bytes, std::vector<AtlasFace>& faces);

// Where one face lies in the atlas's bytes, so that only the faces a game writes in are read.
struct AtlasEntry {
    std::string face;
    std::int32_t size = 0;
    bool bold = false;
    std::size_t at = 0;
};
// Every face of a whole, well-formed atlas, each checked to the end; false, with `entries` empty,
// for anything else.
bool IndexAtlas(std::string_view bytes, std::vector<AtlasEntry>& entries);
// The face at `at` of an atlas IndexAtlas took.
bool ReadAtlasFace(std::string_view bytes, std::size_t at, AtlasFace& face);

}  // namespace lapinor::platform
