#include "render/SnakePainter.h"

#include "app/Application.h"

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
    frame.font.face = "MS Sans Serif";
    frame.font.size = kLabelPoints;
    frame.font.colour = kYellow;
    frame.font.bold = true;
    frame.brush = look->fill;
    const Rect r = CellRect(s.bonusCell);
    frame.Rectangle(r);
    frame.TextOut(r.left + 1, r.top + 5, look->label);
    frame.font.bold = false;
}

}  // namespace

void PaintSnakeAndBonus(Application& app) {
    const GameState& s = app.state;
    // A won board shows the whole picture, without the snake.
    if (s.coveredCount == 0) return;
    // The skin style branches off here on settings.useSkin; until skins are drawn, every game is
    // painted in the plain style.
    PaintPlain(s, app.images.FrameImage);
}

}  // namespace lapinor
