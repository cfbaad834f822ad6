#include "render/BoardLayer.h"

#include <algorithm>

#include "app/Application.h"

namespace lapinor {

void RebuildBoardLayer(Application& app) {
    const GameState& s = app.state;
    platform::Image& layer = app.images.BoardLayer;
    const platform::Image& picture = app.images.PictureImage;
    // Black under the picture: filling only what the picture leaves free gives the same pixels
    // as filling everything first, with one pass over the board less.
    layer.pen.colour = kBlack;
    layer.brush = kBlack;
    layer.Draw(0, 0, picture);
    layer.FillRect({picture.Width(), 0, layer.Width(), layer.Height()});
    layer.FillRect({0, picture.Height(), std::min(picture.Width(), layer.Width()), layer.Height()});
    if (s.coveredCount == 0) return;

    // Covered cells are black squares whose gray outlines make a grid over the covered area.
    layer.pen.colour = kGray;
    layer.brush = kBlack;
    for (std::int32_t k = 1; k <= s.coveredCount; ++k) layer.Rectangle(CellRect(s.coverList[k]));

    layer.pen.colour = kRed;
    layer.brush = kWhite;
    for (std::int32_t i = 1; i <= 5; ++i) {
        Rect r = CellRect(s.rabbits[i]);
        layer.Rectangle(r);
        layer.font.face = "MS Sans Serif";
        layer.font.size = 9;
        layer.font.colour = kBlack;
        layer.font.bold = true;
        layer.TextOut(r.left + 1, r.top + 5, "^_^");
    }
}

}  // namespace lapinor
