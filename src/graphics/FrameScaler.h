#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/ChangedRows.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

namespace lapinor::graphics {

using platform::Image;

// Draws the game's frame into a rectangle of the window-sized picture without losing a line at
// any size. Every window pixel takes the colours of the frame pixels under it, each in proportion
// to how much of the window pixel it covers. At a whole-number scale that is always one frame
// pixel: a plain copy. Above it a frame pixel covers a whole number of window pixels, copied, and
// at most one more that it shares with its neighbour, blended; so a one-pixel line comes out the
// same weight wherever it lies. Below it the frame pixels falling into a window pixel are
// averaged, so thin strokes of text fade a little instead of vanishing.
//
// The weights of a size are worked out once and kept until the size changes. So is a copy of the
// last frame scaled: the next time only the window rows that draw on frame rows that changed since
// are drawn again, and a frame identical to the last draws nothing at all.
class FrameScaler {
  public:
    // Pixels of `into` outside `target` are left as they are; a target that does not lie wholly
    // inside `into` draws nothing. Answers the rows of `into` drawn, none when nothing changed.
    // Frame rows outside `mayDiffer` are taken to be as they were last time, unless the scaler
    // forgot them.
    Rows Scale(const Image& frame, const Rect& target, Image& into, Rows mayDiffer = kAllRows);
    // Where a window-sized picture would cost too much memory: the window rows that changed are
    // drawn instead into `strip`, as wide as the window and a few rows high, and handed to
    // `present` (the window row of the strip's first row, and how many rows are drawn) whenever
    // it is full or a run of changed rows ends. Frame rows that did not change but lie under a
    // changed window row are scaled again from the frame. Pixels of `strip` outside the target's
    // columns are left as they are; a target wider than `strip` draws nothing. Answers the
    // window rows drawn, as Scale does; `mayDiffer` is as there.
    using StripDrawn = std::function<void(std::int32_t top, std::int32_t rows)>;
    Rows ScaleInStrips(const Image& frame, const Rect& target, Image& strip,
                       const StripDrawn& present, Rows mayDiffer = kAllRows);
    // The next frame is drawn whole: `into` was cleared or drawn on by someone else.
    void Forget() { frames_.Forget(); }

  private:
    // One direction of the mapping: for each target pixel, the same number of source pixels
    // ("taps") and their weights out of 256; short lists are padded with weightless taps.
    struct Axis {
        std::int32_t source = 0;
        std::int32_t target = 0;
        std::int32_t taps = 0;
        std::vector<std::int32_t> index;
        std::vector<std::uint16_t> weight;

        // False when the lengths are the ones already planned for.
        bool Plan(std::int32_t sourceLength, std::int32_t targetLength);
    };

  public:
    // The pass across in blocks for vector registers: per block of `size` target pixels its first
    // source pixel, then per tap `size` lanes and `size` weights.
    struct Blocks {
        std::int32_t size = 0;
        std::int32_t taps = 0;
        std::vector<std::int32_t> start;
        std::vector<std::uint32_t> lane;
        std::vector<std::uint32_t> weight;

        // Blocks of `size` pixels drawing on at most `window` source pixels from their first.
        void Plan(const Axis& axis, std::int32_t blockSize, std::int32_t window);
    };

    // Enlarging: a frame row is first laid out as its pixels with, between each two, their mix as
    // the window pixel over their border takes it; every window pixel is then a copy of one
    // entry. So only as many pixels are mixed as there are borders, not one per window pixel.
    // With byte shuffles (the browser's vectors) four neighbouring window pixels lie within four
    // entries, or eight at less than twice the size, and are copied at once.
    struct Borders {
        // Per border, the right pixel's weight times 128 for each of its four bytes.
        std::vector<std::int16_t> share;
        // Per block of four window pixels, its first entry and the entry byte each of its bytes
        // takes: from the entries at the first, then (if `wide`) from the four after them.
        std::vector<std::int32_t> start;
        std::vector<std::uint8_t> pick;
        std::vector<std::uint8_t> pickAfter;
        bool wide = false;
        // Per window pixel its entry, for those after the last whole block.
        std::vector<std::int32_t> entry;
        std::vector<std::uint32_t> laid;
        // Per window pixel its entry with the mixes laid out after the pixels instead, as the
        // processor's own vectors take them.
        std::vector<std::int32_t> apart;

        // Lays out no room (`laid` stays empty, and the row is mixed pixel by pixel) when the
        // axis does not enlarge or four window pixels reach over more than eight entries.
        void Plan(const Axis& axis);
    };

  private:
    void ScaleAcross(const std::uint32_t* from, std::uint32_t* to);
    // Plans the pass across for the frame's and the target's widths; true when the plan is new.
    bool PlanColumns(std::int32_t frameWidth, std::int32_t width);
    // Whether window row `y` of the target draws on a frame row that changed.
    bool DrawsOnChange(std::int32_t y) const;
    // Window row `y` of a frame that shrinks, into `to`: its frame rows averaged (through `rows`,
    // room for one per tap, and `down_`), then scaled across.
    void ShrinkRow(const Image& frame, std::int32_t y, std::vector<const std::uint32_t*>& rows,
                   std::uint32_t* to);

    Axis columns_;
    Axis rows_;
    Blocks blocks_;
    Borders borders_;
    // While the frame grows taller: the first window row that is a plain copy of each frame row
    // (-1 for none), where each frame row scaled across lies this time, and room for those that
    // have no such window row: which room each takes (-1 for none) and how many there are.
    std::vector<std::int32_t> firstCopy_;
    std::vector<const std::uint32_t*> placed_;
    std::vector<std::uint32_t> across_;
    std::vector<std::int32_t> room_;
    std::int32_t rooms_ = 0;
    // While drawing in strips and the frame grows taller: frame rows scaled across, one for each
    // of a window row's taps, and which frame row each holds (-1 for none).
    std::vector<std::uint32_t> scaledRows_;
    std::vector<std::int32_t> scaledRowOf_;
    // One window row's worth of frame rows averaged, while the frame shrinks.
    std::vector<std::uint32_t> down_;
    std::vector<std::uint16_t> sums_;
    // The frame rows that changed since the last frame scaled, and where that one went.
    ChangedRows frames_;
    Rect lastTarget_{};
    const std::uint32_t* lastInto_ = nullptr;
    Size lastIntoSize_;
};

}  // namespace lapinor::graphics
