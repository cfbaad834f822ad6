/*
 * Draws into a block of 32-bit pixels, stored row after row from the top without gaps. Each
 * drawing operation cuts its area to the picture's width and to the rows between ClipTop and
 * ClipBottom, then adds the rows it touches to drawn_, which TakeDrawnRows hands over and empties,
 * so a caller can deal with just the changed part. Colours come from the pen, the brush and the
 * font and are turned into pixels once per operation. Most shapes come down to FillSpan; text is
 * painted from the ink runs of the glyph sets that Fonts hands out.
 */
#include "platform/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/PixelBlocks.h"

namespace lapinor::platform {
// Drops the old picture: every pixel becomes zero and every row counts as drawn. A negative
// measure is taken as zero, which gives an empty picture.
void Image::SetSize(std::int32_t width, std::int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    drawn_.Add(0, height_);
}

bool Image::Allocate(std::int32_t width, std::int32_t height) {
    try {
        SetSize(width, height);
        return true;
    } catch (const std::bad_alloc&) {
        // SetSize has already stored the new measures when the memory runs out, so they are put
        // back to zero to agree with the empty pixels. The swap also gives back the old block,
        // which clear() would keep reserved.
        width_ = 0;
        height_ = 0;
        std::vector<std::uint32_t>().swap(pixels_);
        return false;
    }
}

Colour Image::PixelAt(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
    return FromPixel(pixels_[static_cast<std::size_t>(y * width_ + x)]);
}

void Image::SetPixel(std::int32_t x, std::int32_t y, Colour c) {
    Plot(x, y, ToPixel(c));
}

void Image::Plot(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
    if (x < 0 || y < ClipTop() || x >= width_ || y >= ClipBottom()) return;
    drawn_.Add(y, y + 1);
    pixels_[static_cast<std::size_t>(y * width_ + x)] = pixel;
}

void Image::Stamp(std::int32_t x, std::int32_t y, std::uint32_t pixel, std::int32_t width) {
    if (width <= 1) return Plot(x, y, pixel);
    // The square is centred on the point, with the odd pixel of an even width going to the left
    // and top: width 3 covers x-1 to x+1, width 2 covers x-1 and x.
    std::int32_t from = -(width / 2);
    FillSpan(x + from, y + from, x + from + width, y + from + width, pixel);
}

void Image::FillSpan(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     std::uint32_t pixel) {
    // Any rectangle may come in, even one wholly outside. The cut comes before drawn_.Add, so a
    // span that paints nothing marks no rows.
    left = std::max(left, 0);
    top = std::max(top, ClipTop());
    right = std::min(right, width_);
    bottom = std::min(bottom, ClipBottom());
    if (left >= right || top >= bottom) return;
    drawn_.Add(top, bottom);
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y * width_);
        std::fill(row + left, row + right, pixel);
    }
}

void Image::FillRect(const Rect& r) {
    FillSpan(r.left, r.top, r.right, r.bottom, ToPixel(brush));
}

// The outline lies inside the rectangle, on its first and last rows and columns, because right and
// bottom are exclusive. With a wide pen the stamps go on after the fill, as their inner half lies
// over it.
void Image::Rectangle(const Rect& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    std::uint32_t ink = ToPixel(pen.colour);
    std::uint32_t fill = ToPixel(brush);
    if (pen.width > 1) {
        // A wide pen is centred on the one-pixel outline.
        FillSpan(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, fill);
        for (std::int32_t x = r.left; x < r.right; ++x) {
            Stamp(x, r.top, ink, pen.width);
            Stamp(x, r.bottom - 1, ink, pen.width);
        }
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            Stamp(r.left, y, ink, pen.width);
            Stamp(r.right - 1, y, ink, pen.width);
        }
        return;
    }
    // Nothing sticks out of the picture or the clip rows, so the block can be painted whole with
    // no cutting.
    if (r.left >= 0 && r.top >= ClipTop() && r.right <= width_ && r.bottom <= ClipBottom()) {
        drawn_.Add(r.top, r.bottom);
        PaintOutlinedBlock(pixels_.data() + static_cast<std::size_t>(r.top * width_ + r.left),
                           static_cast<std::size_t>(width_),
                           static_cast<std::size_t>(r.right - r.left),
                           static_cast<std::size_t>(r.bottom - r.top), ink, fill);
        return;
    }
    // One pass over the rows: outline rows in ink, the others ink, brush, ink.
    std::int32_t left = std::max(r.left, 0), right = std::min(r.right, width_);
    std::int32_t top = std::max(r.top, ClipTop()), bottom = std::min(r.bottom, ClipBottom());
    if (left >= right || top >= bottom) return;
    drawn_.Add(top, bottom);
    // The inner part leaves out the outline columns only where they are visible: with r.left at -5
    // the fill starts at column 0, but with r.left at 0 it starts at column 1.
    std::int32_t innerLeft = std::max(r.left + 1, left), innerRight = std::min(r.right - 1, right);
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y * width_);
        if (y == r.top || y == r.bottom - 1) {
            std::fill(row + left, row + right, ink);
            continue;
        }
        // A rectangle one or two pixels wide has no inside, and std::fill must not be given a
        // start beyond its end.
        if (innerLeft < innerRight) std::fill(row + innerLeft, row + innerRight, fill);
        if (r.left >= 0) row[r.left] = ink;
        if (r.right - 1 < width_) row[r.right - 1] = ink;
    }
}

void Image::MoveTo(std::int32_t x, std::int32_t y) {
    penX_ = x;
    penY_ = y;
}

// Steps along the line with whole numbers, err telling how far the path has strayed from it. From
// (0,0) to (3,1) err starts at 2, and a thin pen paints (0,0), (1,0) and (2,1).
void Image::LineTo(std::int32_t x, std::int32_t y) {
    std::uint32_t ink = ToPixel(pen.colour);
    std::int32_t x0 = penX_, y0 = penY_;
    std::int32_t dx = std::abs(x - x0), dy = -std::abs(y - y0);
    std::int32_t sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    std::int32_t err = dx + dy;
    while (x0 != x || y0 != y) {
        Stamp(x0, y0, ink, pen.width);
        // Taken once for both tests, before err changes; when both hold, the step is diagonal.
        std::int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    // A wide pen ends in a cap over the end point; a thin one stops one pixel before it.
    if (pen.width > 1) Stamp(x, y, ink, pen.width);
    // The next LineTo goes on from here, and its first stamp paints the end point a thin line has
    // just left out.
    MoveTo(x, y);
}

Size Image::TextExtent(std::string_view text) {
    if (fonts_ == nullptr) return {};
    GlyphSet& set = fonts_->Get(font);
    std::int32_t width = 0;
    for (char c : text) width += set[static_cast<unsigned char>(c)].advance;
    return {width, set.Height()};
}

void Image::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    TextOut(x, y, text, width_);
}

void Image::TextOut(std::int32_t x, std::int32_t y, std::string_view text, std::int32_t right) {
    if (fonts_ == nullptr) return;
    GlyphSet& set = fonts_->Get(font);
    // Held to the picture's edge once, so the box and every run below need only this one limit on
    // the right.
    right = std::min(right, width_);
    Size box = TextExtent(text);
    // The background goes down for the whole text before any ink, so a letter that reaches into
    // its neighbour's space is not painted over.
    FillSpan(x, y, std::min(x + box.width, right), y + box.height, ToPixel(brush));
    std::uint32_t ink = ToPixel(font.colour);
    std::int32_t penX = x;
    for (char c : text) {
        if (penX >= right) break;
        const Glyph& glyph = set[static_cast<unsigned char>(c)];
        for (const InkRun& run : glyph.ink) {
            // Runs are relative to the pen and the text's top, and may reach outside the box just
            // filled; they are cut only to the clip rows, column 0 and the right limit.
            std::int32_t py = y + run.y;
            if (py < ClipTop() || py >= ClipBottom()) continue;
            std::int32_t left = std::max(penX + run.left, 0);
            std::int32_t end = std::min(penX + run.right, right);
            if (left >= end) continue;
            drawn_.Add(py, py + 1);
            std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(py * width_);
            std::fill(row + left, row + end, ink);
        }
        penX += glyph.advance;
    }
}

void Image::Draw(std::int32_t x, std::int32_t y, const Image& source) {
    std::int32_t left = std::max(x, 0), top = std::max(y, ClipTop());
    std::int32_t right = std::min(x + source.width_, width_);
    std::int32_t bottom = std::min(y + source.height_, ClipBottom());
    if (left >= right || top >= bottom) return;
    drawn_.Add(top, bottom);
    if (!source.transparent && x == 0 && left == 0 && source.width_ == width_) {
        // Whole rows on both sides: one block, as a picture as wide as the frame goes in.
        std::memcpy(pixels_.data() + static_cast<std::size_t>(top * width_),
                    source.pixels_.data() + static_cast<std::size_t>((top - y) * width_),
                    static_cast<std::size_t>(bottom - top) * width_ * sizeof(std::uint32_t));
        return;
    }
    // The first source pixel that shows: with x at -3, left is 0 and copying starts at the
    // source's column 3. From there each side moves on by its own row width.
    const std::uint32_t* from =
        source.pixels_.data() + static_cast<std::size_t>((top - y) * source.width_ + (left - x));
    std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(top * width_ + left);
    const auto count = static_cast<std::size_t>(right - left);
    if (source.transparent) {
        CopyBlockKeyed(from, static_cast<std::size_t>(source.width_), to,
                       static_cast<std::size_t>(width_), count,
                       static_cast<std::size_t>(bottom - top), ToPixel(source.transparentColour));
        return;
    }
    for (std::int32_t row = top; row < bottom; ++row, from += source.width_, to += width_) {
        std::memcpy(to, from, count * sizeof(std::uint32_t));
    }
}

void Image::StretchDraw(const Rect& r, const Image& source) {
    std::int32_t w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || source.Empty()) return;
    std::int32_t left = std::max(r.left, 0), right = std::min(r.right, width_);
    std::int32_t top = std::max(r.top, ClipTop()), bottom = std::min(r.bottom, ClipBottom());
    if (left >= right || top >= bottom) return;
    drawn_.Add(top, bottom);
    // The source column for each target column is worked out once and used for all rows.
    std::vector<std::int32_t> columns(static_cast<std::size_t>(right - left));
    for (std::int32_t x = left; x < right; ++x) {
        // Measured from the rectangle's own edge and not the cut one, so a partly hidden picture
        // keeps its scale. A source 4 wide stretched to 8 gives target column 5 the source column
        // 5 * 4 / 8 = 2. The product is taken in 64 bits to keep large measures from overflowing.
        columns[static_cast<std::size_t>(x - left)] =
            static_cast<std::int32_t>(std::int64_t{x - r.left} * source.width_ / w);
    }
    std::uint32_t key = ToPixel(source.transparentColour);
    for (std::int32_t y = top; y < bottom; ++y) {
        auto sy = static_cast<std::int32_t>(std::int64_t{y - r.top} * source.height_ / h);
        const std::uint32_t* from =
            source.pixels_.data() + static_cast<std::size_t>(sy * source.width_);
        std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(y * width_);
        for (std::int32_t x = left; x < right; ++x) {
            std::uint32_t p = from[columns[static_cast<std::size_t>(x - left)]];
            if (!source.transparent || p != key) to[x] = p;
        }
    }
}

// Copies the size and the pixels only; the pen, brush, font and transparency of this picture stay
// as they were.
void Image::Assign(const Image& source) {
    width_ = source.width_;
    height_ = source.height_;
    pixels_ = source.pixels_;
    drawn_.Add(0, height_);
}

void Image::TakePixels(Image& other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    // The standard does not promise that a moved-from vector is empty, and the other picture's
    // size is now zero, so its pixels are cleared to match.
    other.pixels_.clear();
    drawn_.Add(0, height_);
}

// Takes three bytes for each pixel of the width, red first: 12 34 56 becomes 0x123456. The row is
// not cut to the picture or the clip rows, so it must lie within the height.
void Image::SetRgbRow(std::int32_t y, const unsigned char* rgb) {
    drawn_.Add(y, y + 1);
    std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    for (std::int32_t x = 0; x < width_; ++x, rgb += 3) {
        row[x] = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    }
}

Rows Image::TakeDrawnRows() {
    Rows rows = std::exchange(drawn_.rows, Rows{});
    // The picture may have become lower since the rows were noted. Rows 40 to 60 come back as 40
    // to 50 when it is now 50 high, and as none when it is 30.
    rows.bottom = std::min(rows.bottom, height_);
    return rows.Empty() ? Rows{} : rows;
}

// Transparent parts are laid on black, as the board is where there is no picture, and mixed as
// a browser shows them.
void LayOnBlack(Image& image) {
    std::uint32_t* pixel = image.Pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(image.Width()) * image.Height(); i < n;
         ++i, ++pixel) {
        // The top byte holds the alpha, and both ways out of the loop leave it zero. The picture
        // must therefore pass through here only once: a second pass would take every pixel for
        // fully transparent and turn it black.
        const std::uint32_t alpha = *pixel >> 24;
        if (alpha == 0xFF) {
            *pixel &= 0xFFFFFF;
            continue;
        }
        std::uint32_t mixed = 0;
        for (int shift : {0, 8, 16}) {
            // Adding 127 rounds to the nearest value: a channel of 201 at alpha 128 is 25728 /
            // 255, about 100.9, and comes out as 101. Alpha 0 gives 127 / 255, which is 0.
            mixed |= ((((*pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift;
        }
        *pixel = mixed;
    }
}

}  // namespace lapinor::platform
