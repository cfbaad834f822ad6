#include "render/SnakePainter.h"

#include <array>
#include <optional>

#include "render/Images.h"
#include "render/SkinTiles.h"

namespace lapinor {
namespace {

constexpr Colour kOutline = kGray;
constexpr Colour kBodyFill = 0x33BBFF;  // orange
constexpr Colour kHeadFill = kRed;
constexpr std::int32_t kLabelPoints = 9;

struct BonusLook {
    BonusKind kind;
    Colour fill;
    const char* label;
};

constexpr BonusLook kBonusLooks[] = {
    {bkShorten, kNavy, "0_o"},
    {bkResetSpeed, kLime, "T_T"},
    {bkImmortal, kRed, ">_<"},
};

const BonusLook* LookOf(BonusKind kind) {
    for (const BonusLook& look : kBonusLooks) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

// Body from the neck to the tail, then the head over it, then the bonus over everything.
void PaintPlain(const GameState& s, platform::Image& frame) {
    frame.pen.colour = kOutline;
    frame.brush = kBodyFill;
    for (std::int32_t k = 2; k <= s.snakeLength; ++k) frame.Rectangle(CellRect(s.snake[k]));
    frame.brush = kHeadFill;
    frame.Rectangle(CellRect(s.snake[1]));

    const BonusLook* look = LookOf(s.bonusKind);
    if (look == nullptr) return;
    frame.font.face = platform::kSansFace;
    frame.font.size = kLabelPoints;
    frame.font.colour = kYellow;
    frame.font.bold = true;
    frame.brush = look->fill;
    const Rect r = CellRect(s.bonusCell);
    frame.Rectangle(r);
    frame.TextOut(r.left + 1, r.top + 5, look->label);
    frame.font.bold = false;
}

// Rows and columns are indexed by Direction - 1: up, left, right, down.
using DirectionTable = std::array<std::array<std::optional<SkinTile>, 4>, 4>;

// The piece for a cell entered moving `incoming` and left moving `outgoing`; a snake cannot
// leave a cell the way it came in, so those pairs have no piece.
constexpr DirectionTable kBodyTiles = {{
    {tileBodyUp, tileBendUpToLeft, tileBendUpToRight, std::nullopt},
    {tileBendLeftToUp, tileBodyLeft, std::nullopt, tileBendLeftToDown},
    {tileBendRightToUp, std::nullopt, tileBodyRight, tileBendRightToDown},
    {std::nullopt, tileBendDownToLeft, tileBendDownToRight, tileBodyDown},
}};
constexpr std::array<SkinTile, 4> kHeadTiles = {tileHeadUp, tileHeadLeft, tileHeadRight,
                                                tileHeadDown};
constexpr std::array<SkinTile, 4> kTailTiles = {tileTailUp, tileTailLeft, tileTailRight,
                                                tileTailDown};

void DrawTile(Images& images, SkinTile tile, Cell cell) {
    Rect r = CellRect(cell);
    images.FrameImage.Draw(r.left, r.top, images.SkinTiles[tile]);
}

std::size_t Index(Direction d) {
    return static_cast<std::size_t>(d - 1);
}

// Tail, body from the neck toward the tail, head, bonus: each later piece covers the earlier.
void PaintSkin(Images& images, const GameState& s) {
    const std::int32_t n = s.snakeLength;
    if (n >= 2) {  // before the first game there is no snake to show
        DrawTile(images, kTailTiles[Index(SegmentDirection(s, n, n - 1))], s.snake[n]);
        for (std::int32_t k = 2; k <= n - 1; ++k) {
            Direction incoming = SegmentDirection(s, k + 1, k);
            Direction outgoing = SegmentDirection(s, k, k - 1);
            if (auto tile = kBodyTiles[Index(incoming)][Index(outgoing)]) {
                DrawTile(images, *tile, s.snake[k]);
            }
        }
        DrawTile(images, kHeadTiles[Index(SegmentDirection(s, 2, 1))], s.snake[1]);
    }
    if (auto tile = BonusTile(s.bonusKind)) DrawTile(images, *tile, s.bonusCell);
}

}  // namespace

Direction SegmentDirection(const GameState& s, std::int32_t a, std::int32_t b) {
    const Cell from = s.snake[a], to = s.snake[b];
    // Vertical first; two segments on one cell count as up.
    if (to.y < from.y) return dirUp;
    if (to.y > from.y) return dirDown;
    if (to.x < from.x) return dirLeft;
    if (to.x > from.x) return dirRight;
    return dirUp;
}

void PaintSnakeAndBonus(Images& images, const GameState& s, bool useSkin) {
    // A won board shows the whole picture, without the snake.
    if (s.coveredCount == 0) return;
    if (useSkin) {
        PaintSkin(images, s);
    } else {
        PaintPlain(s, images.FrameImage);
    }
}

}  // namespace lapinor
