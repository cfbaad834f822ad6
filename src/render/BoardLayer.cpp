#include "render/BoardLayer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/PixelBlocks.h"
#include "render/SkinTiles.h"

namespace lapinor {
namespace {

// Grass over the covered cells, where the grass reaches (black beyond it), and the picture
// through every uncovered cell, its outline included. A pure white pixel of the grass is
// see-through too. It is worked out a row at a time, so no frame-sized working picture is kept.
void DrawSkinCover(Images& images, const GameState& s) {
    platform::Image& layer = images.BoardLayer;
    const platform::Image& grass = images.GrassImage;
    const std::int32_t width = layer.Width(), height = layer.Height();
    std::vector<Rect> open;
    for (std::int32_t k = s.coveredCount + 1; k <= CellCount; ++k) {
        const Rect r = CellRect(s.coverList[k]);
        const Rect clipped{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
                           std::min(r.bottom, height)};
        if (clipped.left < clipped.right && clipped.top < clipped.bottom) open.push_back(clipped);
    }
    const std::uint32_t black = platform::ToPixel(kBlack);
    const std::uint32_t seeThrough = platform::ToPixel(kWhite);
    // The rows of a band of cells share the cells that reach them: a row's covered stretches are
    // worked out again only where a cell begins or ends.
    std::sort(open.begin(), open.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
    std::vector<Rect> reaching;
    std::size_t next = 0;
    struct Stretch {
        std::int32_t left, right;
    };
    std::vector<Stretch> covered;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::size_t before = reaching.size();
        std::erase_if(reaching, [y](const Rect& r) { return r.bottom <= y; });
        bool changed = reaching.size() != before || y == 0;
        for (; next < open.size() && open[next].top <= y; ++next) {
            reaching.push_back(open[next]);
            changed = true;
        }
        if (changed) {
            std::sort(reaching.begin(), reaching.end(),
                      [](const Rect& a, const Rect& b) { return a.left < b.left; });
            covered.clear();
            std::int32_t x = 0;
            for (const Rect& r : reaching) {
                if (r.left > x) covered.push_back({x, r.left});
                x = std::max(x, r.right);
            }
            if (x < width) covered.push_back({x, width});
        }
        std::uint32_t* to = layer.Pixels() + static_cast<std::size_t>(y) * width;
        const bool grassRow = y < grass.Height();
        const std::uint32_t* from =
            grassRow ? grass.Pixels() + static_cast<std::size_t>(y) * grass.Width() : nullptr;
        const std::int32_t reach = grassRow ? std::min(grass.Width(), width) : 0;
        // Grass as far as it reaches, black beyond.
        for (const Stretch& stretch : covered) {
            const std::int32_t grassEnd = std::min(stretch.right, reach);
            if (stretch.left < grassEnd) {
                platform::CopyBlockKeyed(from + stretch.left, 0, to + stretch.left, 0,
                                         static_cast<std::size_t>(grassEnd - stretch.left), 1,
                                         seeThrough);
            }
            std::fill(to + std::max(stretch.left, grassEnd), to + stretch.right, black);
        }
    }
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
