/*
 * Builds the expected still board in an image of its own, for comparison with the one the game
 * draws. KeptBoard lays down the picture, then hands over to the skinned or the plain cover, and
 * both finish with the rabbits so that these lie on top.
 */
#include "support/KeptBoard.h"

#include "render/SkinTiles.h"

namespace lapinor::testing {
namespace {

void CoverThroughAMask(const Images& images, const GameState& s, platform::Image& board) {
    platform::Image mask;
    mask.SetSize(FrameWidth, FrameHeight);
    const platform::Image& grass = images.GrassImage;
    // Grass smaller than the frame would leave part of the mask unpainted, so that part is made
    // black first.
    if (grass.Width() < mask.Width() || grass.Height() < mask.Height()) {
        mask.brush = kBlack;
        mask.FillRect({0, 0, mask.Width(), mask.Height()});
    }
    mask.Draw(0, 0, grass);
    mask.pen.colour = kWhite;
    mask.brush = kWhite;
    // Entries of coverList after coveredCount are the uncovered cells; with CellCount - 2 covered,
    // the last two are whited.
    for (std::int32_t k = s.coveredCount + 1; k <= CellCount; ++k) {
        mask.Rectangle(CellRect(s.coverList[k]));
    }
    // White turns see-through only now, once the mask is complete, and lets the picture show
    // through the uncovered cells.
    mask.transparentColour = kWhite;
    mask.transparent = true;
    board.Draw(0, 0, mask);
    for (std::int32_t i = 1; i <= 5; ++i) {
        const Rect r = CellRect(s.rabbits[i]);
        board.Draw(r.left, r.top, images.SkinTiles[tileRabbitWhite]);
    }
}

void PlainCover(const GameState& s, platform::Image& board) {
    board.pen.colour = kGray;
    board.brush = kBlack;
    for (std::int32_t k = 1; k <= s.coveredCount; ++k) board.Rectangle(CellRect(s.coverList[k]));
    board.pen.colour = kRed;
    board.brush = kWhite;
    board.font.size = 9;
    board.font.colour = kBlack;
    board.font.bold = true;
    for (std::int32_t i = 1; i <= 5; ++i) {
        const Rect r = CellRect(s.rabbits[i]);
        board.Rectangle(r);
        board.TextOut(r.left + 1, r.top + 5, "^_^");
    }
}

}  // namespace

platform::Image KeptBoard(const Images& images, const GameState& s, bool useSkin,
                          platform::Fonts* fonts) {
    platform::Image board(fonts);
    board.SetSize(FrameWidth, FrameHeight);
    board.Draw(0, 0, images.PictureImage);
    // With nothing covered the picture stands alone, without rabbits.
    if (s.coveredCount == 0) return board;
    if (useSkin) {
        CoverThroughAMask(images, s, board);
    } else {
        PlainCover(s, board);
    }
    return board;
}

}  // namespace lapinor::testing
