#include "render/BoardDrawing.h"

#include <algorithm>
#include <cstring>

#include "platform/PixelBlocks.h"
#include "render/SkinTiles.h"

namespace lapinor {
namespace {

const std::uint32_t kBlackPixel = platform::ToPixel(kBlack);
const std::uint32_t kGrayPixel = platform::ToPixel(kGray);
// A pure white pixel of the grass lets the picture show through.
const std::uint32_t kSeeThroughGrass = platform::ToPixel(kWhite);

// The picture along [left, right) of a row, black where it does not reach: `picture` is its row,
// none below it, and it reaches `reach` pixels across.
void LayPicture(std::uint32_t* row, const std::uint32_t* picture, std::int32_t reach,
                std::int32_t left, std::int32_t right) {
    const std::int32_t end = std::clamp(reach, left, right);
    if (left < end) {
        std::memcpy(row + left, picture + left, static_cast<std::size_t>(end - left) * 4);
    }
    std::fill(row + end, row + right, kBlackPixel);
}

// Which cells' squares shape the cover: the plain cover is the covered squares, outlines and all;
// the grass lies everywhere but on the uncovered squares.
struct Squares {
    std::int32_t first, last;
};
Squares ShapingSquares(const GameState& s, bool useSkin) {
    if (s.coveredCount == 0) return {1, 0};  // a won board is all picture
    return useSkin ? Squares{s.coveredCount + 1, CellCount} : Squares{1, s.coveredCount};
}

}  // namespace

void BoardDrawing::WorkOut(const GameState& s, bool useSkin, Size size) {
    known_ = true;
    skin_ = useSkin;
    size_ = size;
    runs_.clear();
    bands_.clear();
    const std::int32_t width = size.width, height = size.height;
    const Squares squares = ShapingSquares(s, useSkin);
    // Every square's outline columns fall on the grid's lines, CellSize apart.
    static_assert(CellRect({1, 1}).left == 0 && CellRect({2, 1}).left == CellSize);
    grid_.resize(static_cast<std::size_t>(std::max(width, 0)));
    for (std::int32_t x = 0; x < width; ++x) {
        grid_[static_cast<std::size_t>(x)] = x % CellSize == 0 ? kGrayPixel : kBlackPixel;
    }
    black_.assign(grid_.size(), kBlackPixel);
    const bool grassCover = useSkin && s.coveredCount != 0;
    // A row looks like the one above it unless it is a square's first or last row, or the one
    // after either: only those rows are worked out.
    std::vector<bool> anew(static_cast<std::size_t>(height), false);
    if (height > 0) anew[0] = true;
    for (std::int32_t k = squares.first; k <= squares.last; ++k) {
        const Rect r = CellRect(s.coverList[k]);
        for (std::int32_t y : {r.top, r.top + 1, r.bottom - 1, r.bottom}) {
            if (y >= 0 && y < height) anew[static_cast<std::size_t>(y)] = true;
        }
    }
    std::vector<Look> looks(static_cast<std::size_t>(width));
    for (std::int32_t y = 0; y < height; ++y) {
        if (!anew[static_cast<std::size_t>(y)]) continue;
        std::fill(looks.begin(), looks.end(), grassCover ? Look::grass : Look::picture);
        for (std::int32_t k = squares.first; k <= squares.last; ++k) {
            const Rect r = CellRect(s.coverList[k]);
            if (y < r.top || y >= r.bottom) continue;
            const auto at = [&](std::int32_t x) { return looks.begin() + std::clamp(x, 0, width); };
            if (grassCover) {
                // An uncovered square shows the picture, its outline included.
                std::fill(at(r.left), at(r.right), Look::picture);
            } else {
                // Squares side by side share their outlines, and no square's inside is another's
                // outline: the order they were drawn in does not matter.
                std::fill(at(r.left), at(r.right),
                          y == r.top || y == r.bottom - 1 ? Look::gray : Look::grid);
            }
        }
        const auto first = static_cast<std::uint32_t>(runs_.size());
        for (std::int32_t x = 0; x < width;) {
            std::int32_t end = x + 1;
            while (end < width &&
                   looks[static_cast<std::size_t>(end)] == looks[static_cast<std::size_t>(x)]) {
                ++end;
            }
            runs_.push_back({x, end, looks[static_cast<std::size_t>(x)]});
            x = end;
        }
        const auto count = static_cast<std::uint32_t>(runs_.size()) - first;
        if (!bands_.empty() && bands_.back().count == count &&
            std::equal(runs_.begin() + first, runs_.end(), runs_.begin() + bands_.back().first)) {
            runs_.resize(first);
            continue;
        }
        if (!bands_.empty()) bands_.back().bottom = y;
        bands_.push_back({y, height, first, count});
    }
}

void BoardDrawing::DrawRow(std::uint32_t* row, std::int32_t y, const Band& band,
                           const Images& images, std::int32_t width) const {
    const platform::Image& picture = images.PictureImage;
    const platform::Image& grass = images.GrassImage;
    const bool pictureRow = y < picture.Height();
    const std::uint32_t* pictureAt =
        pictureRow ? picture.Pixels() + static_cast<std::size_t>(y) * picture.Width() : nullptr;
    const std::int32_t pictureReach = pictureRow ? std::min(picture.Width(), width) : 0;
    const bool grassRow = y < grass.Height();
    const std::uint32_t* grassAt =
        grassRow ? grass.Pixels() + static_cast<std::size_t>(y) * grass.Width() : nullptr;
    const std::int32_t grassReach = grassRow ? std::min(grass.Width(), width) : 0;
    const std::uint32_t* const black = black_.data();
    for (std::uint32_t i = band.first; i < band.first + band.count; ++i) {
        const Run& run = runs_[i];
        switch (run.look) {
            case Look::picture:
                LayPicture(row, pictureAt, pictureReach, run.left, run.right);
                break;
            case Look::grass: {
                // Grass as far as it reaches, black beyond; through its white the picture, or
                // the black beyond the picture.
                const std::int32_t end = std::clamp(grassReach, run.left, run.right);
                const std::int32_t overPicture = std::clamp(pictureReach, run.left, end);
                struct Under {
                    std::int32_t from, to;
                    const std::uint32_t* row;
                };
                for (const Under& under :
                     {Under{run.left, overPicture, pictureAt}, Under{overPicture, end, black}}) {
                    if (under.from >= under.to) continue;
                    platform::CopyRowKeyedOver(
                        grassAt + under.from, under.row + under.from, row + under.from,
                        static_cast<std::size_t>(under.to - under.from), kSeeThroughGrass);
                }
                std::fill(row + end, row + run.right, kBlackPixel);
                break;
            }
            case Look::grid:
                std::memcpy(row + run.left, grid_.data() + run.left,
                            static_cast<std::size_t>(run.right - run.left) * 4);
                break;
            case Look::gray:
                std::fill(row + run.left, row + run.right, kGrayPixel);
                break;
        }
    }
}

void BoardDrawing::Draw(platform::Image& frame, const Images& images, const GameState& s,
                        bool useSkin, Rows rows) {
    rows = {std::max(rows.top, 0), std::min(rows.bottom, frame.Height())};
    if (rows.Empty()) return;
    const Size size{frame.Width(), frame.Height()};
    if (!known_ || skin_ != useSkin || size_ != size) WorkOut(s, useSkin, size);
    std::uint32_t* const pixels = frame.PixelsOfRows(rows);
    auto band = bands_.begin();
    for (std::int32_t y = rows.top; y < rows.bottom; ++y) {
        while (band->bottom <= y) ++band;
        DrawRow(pixels + static_cast<std::size_t>(y) * size.width, y, *band, images, size.width);
    }
    if (s.coveredCount == 0) return;

    // The rabbits over the cover, held to the rows, in the frame's drawing state of their own.
    const platform::Pen pen = frame.pen;
    const Colour brush = frame.brush;
    const platform::Font font = frame.font;
    frame.ClipRows(rows);
    if (useSkin) {
        const platform::Image& rabbit = images.SkinTiles[tileRabbitWhite];
        for (std::int32_t i = 1; i <= 5; ++i) {
            const Rect r = CellRect(s.rabbits[i]);
            frame.Draw(r.left, r.top, rabbit);
        }
    } else {
        frame.pen = {kRed, 1};
        frame.brush = kWhite;
        frame.font.face = platform::kSansFace;
        frame.font.size = 9;
        frame.font.colour = kBlack;
        frame.font.bold = true;
        for (std::int32_t i = 1; i <= 5; ++i) {
            const Rect r = CellRect(s.rabbits[i]);
            frame.Rectangle(r);
            frame.TextOut(r.left + 1, r.top + 5, "^_^");
        }
    }
    frame.ClipRows(kAllRows);
    frame.pen = pen;
    frame.brush = brush;
    frame.font = font;
}

}  // namespace lapinor
