#include "render/BoardLayer.h"

#include <algorithm>

#include "render/SkinTiles.h"

namespace lapinor {
namespace {

// Grass over the covered cells: the grass goes into the mask, every uncovered cell is whited out
// there, and the mask then goes over the picture with white see-through. A pure white pixel of
// the grass itself is see-through too.
void DrawSkinCover(Images& images, const GameState& s) {
    platform::Image& layer = images.BoardLayer;
    platform::Image& mask = images.CoverMask;
    const platform::Image& grass = images.GrassImage;
    if (grass.Width() < mask.Width() || grass.Height() < mask.Height()) {
        // Where a small grass texture does not reach, the cover is plain black.
        mask.brush = kBlack;
        mask.FillRect({0, 0, mask.Width(), mask.Height()});
    }
    mask.Draw(0, 0, grass);
    mask.pen.colour = kWhite;
    mask.brush = kWhite;
    for (std::int32_t k = s.coveredCount + 1; k <= CellCount; ++k) {
        mask.Rectangle(CellRect(s.coverList[k]));
    }
    mask.transparentColour = kWhite;
    mask.transparent = true;
    layer.Draw(0, 0, mask);
    const platform::Image& rabbit = images.SkinTiles[tileRabbitWhite];
    for (std::int32_t i = 1; i <= 5; ++i) {
        Rect r = CellRect(s.rabbits[i]);
        layer.Draw(r.left, r.top, rabbit);
    }
}

// Black squares whose gray outlines make a grid over the covered area, white rabbit cells.
void DrawPlainCover(Images& images, const GameState& s) {
    platform::Image& layer = images.BoardLayer;
    layer.pen.colour = kGray;
    layer.brush = kBlack;
    for (std::int32_t k = 1; k <= s.coveredCount; ++k) layer.Rectangle(CellRect(s.coverList[k]));

    layer.pen.colour = kRed;
    layer.brush = kWhite;
    for (std::int32_t i = 1; i <= 5; ++i) {
        Rect r = CellRect(s.rabbits[i]);
        layer.Rectangle(r);
        layer.font.face = platform::kSansFace;
        layer.font.size = 9;
        layer.font.colour = kBlack;
        layer.font.bold = true;
        layer.TextOut(r.left + 1, r.top + 5, "^_^");
    }
}

}  // namespace

void RebuildBoardLayer(Images& images, const GameState& s, bool useSkin) {
    platform::Image& layer = images.BoardLayer;
    const platform::Image& picture = images.PictureImage;
    // Black under the picture: filling only what the picture leaves free gives the same pixels
    // as filling everything first, with one pass over the board less.
    layer.pen.colour = kBlack;
    layer.brush = kBlack;
    layer.Draw(0, 0, picture);
    layer.FillRect({picture.Width(), 0, layer.Width(), layer.Height()});
    layer.FillRect({0, picture.Height(), std::min(picture.Width(), layer.Width()), layer.Height()});
    if (s.coveredCount == 0) return;

    if (useSkin) {
        DrawSkinCover(images, s);
    } else {
        DrawPlainCover(images, s);
    }
}

}  // namespace lapinor
