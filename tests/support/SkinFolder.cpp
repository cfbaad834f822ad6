/*
 * Writes a complete skin of plain pictures, each tile in a colour computed from its index, so that
 * tests can recognise what was drawn.
 */
#include "support/SkinFolder.h"

#include "render/SkinTiles.h"
#include "support/Pictures.h"

namespace lapinor::testing {

Colour TileColour(std::size_t tile, Colour shift) {
    // Tile 1 without a shift is 0x342516. The sum is one number, so a large shift can carry
    // between channels.
    return static_cast<Colour>(0x302010 + tile * 0x040506 + shift);
}

void WriteSkin(const std::filesystem::path& folder, Colour shift) {
    std::filesystem::create_directories(folder);
    WriteJpeg((folder / "grass.jpg").string(), 601, 401,
              [](std::int32_t, std::int32_t) { return kGrassColour; });
    for (std::size_t i = 0; i < kSkinTileFiles.size(); ++i) {
        Colour colour = TileColour(i, shift);
        WriteBmp((folder / kSkinTileFiles[i]).string(), 26, 26,
                 [colour](std::int32_t x, std::int32_t y) {
                     // A centred 16 x 16 square, leaving five pixels of key colour on each side.
                     bool inside = x >= 5 && x < 21 && y >= 5 && y < 21;
                     return inside ? colour : skinKeyColor;
                 });
    }
}

}  // namespace lapinor::testing
