#pragma once

#include <cstdint>
#include <vector>

#include "game/GameState.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "render/Images.h"

namespace lapinor {

// Draws the still part of the board straight into the frame, a run of rows at a time: the level
// picture with black where it does not reach, the cover over the covered cells as the skin's grass
// or as plain squares, and the rabbits. The frame's other rows, and its pen, brush and font, stay
// as they were.
//
// What covers each row is worked out from the cover list once, as runs of picture, grass and
// plain cover along the row, rows alike sharing theirs: some kilobytes, kept from one frame to the
// next until the board changes, and each pixel of the rows drawn again is written once.
class BoardDrawing {
  public:
    void Draw(platform::Image& frame, const Images& images, const GameState& state, bool useSkin,
              Rows rows = kAllRows);
    // The cover changed (a bite, a new game, another skin): worked out again at the next draw.
    void Forget() { known_ = false; }

  private:
    // The plain cover's rows are gray outlines, or the insides of squares side by side: black
    // with their gray outlines every 25 pixels, as `grid_` has them.
    enum class Look : std::uint8_t { picture, grass, gray, grid };
    struct Run {
        std::int32_t left, right;
        Look look;
        friend bool operator==(const Run&, const Run&) = default;
    };
    // Rows top up to bottom, all covered alike by runs_[first] up to runs_[first + count].
    struct Band {
        std::int32_t top, bottom;
        std::uint32_t first, count;
    };

    void WorkOut(const GameState& state, bool useSkin, Size size);
    void DrawRow(std::uint32_t* row, std::int32_t y, const Band& band, const Images& images,
                 std::int32_t width) const;

    bool known_ = false;
    bool skin_ = false;
    Size size_;
    std::vector<Run> runs_;
    std::vector<Band> bands_;
    std::vector<std::uint32_t> grid_;
    // A row of black, for the grass beyond the picture to show through its white.
    std::vector<std::uint32_t> black_;
};

}  // namespace lapinor
