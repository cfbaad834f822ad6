#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Colour.h"
#include "platform/Geometry.h"

namespace lapinor::platform {

class Fonts;

// The two faces the game writes in; the font layer draws them with what the desktop has.
constexpr const char* kSansFace = "MS Sans Serif";
constexpr const char* kMonoFace = "Lucida Console";

// The largest picture the game will decode. Headers are checked against it before anything is
// allocated, so a small file claiming a vast picture cannot take the memory; a picture beyond it
// counts as broken. A photo from a camera fits.
struct PictureBudget {
    std::int32_t side;
    std::int64_t pixels;

    bool Allows(std::int64_t width, std::int64_t height) const {
        return width > 0 && height > 0 && width <= side && height <= side &&
               width * height <= pixels;
    }
};
constexpr PictureBudget kPictureBudget{8192, std::int64_t{32} << 20};

struct Pen {
    Colour colour = kBlack;
    std::int32_t width = 1;
};

struct Font {
    std::string face = kSansFace;
    std::int32_t size = 8;  // typographic points at 96 pixels per inch
    Colour colour = kBlack;
    bool bold = false;
};

// A raster with a drawing surface whose pen, brush and font persist from one call to the next.
// Rectangles cover left <= x < right and top <= y < bottom; a line covers its start point and
// stops one pixel before its end; text stands with its top-left corner at the given point on an
// opaque box of the brush colour. Everything outside the raster is clipped, and so is everything
// outside the rows the drawing is held to.
class Image {
  public:
    Image() = default;
    explicit Image(Fonts* fonts) : fonts_(fonts) {}

    void SetSize(std::int32_t width, std::int32_t height);
    // SetSize for a picture being loaded: false, and the image empty, when there is not the
    // memory for it, so that a load can fail as for a broken file.
    bool Allocate(std::int32_t width, std::int32_t height);
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Pixels are 0x00RRGGBB, row after row. Pixels handed out to be written count as all drawn on.
    std::uint32_t* Pixels() {
        drawn_.Add(0, height_);
        return pixels_.data();
    }
    // The same pixels for one who writes rows `rows` of them alone: only those count as drawn on.
    std::uint32_t* PixelsOfRows(Rows rows) {
        drawn_.Add(std::max(rows.top, 0), std::min(rows.bottom, height_));
        return pixels_.data();
    }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    Colour PixelAt(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, Colour c);

    Pen pen;
    Colour brush = kWhite;
    Font font;
    // When set, drawing this image onto another skips the pixels of exactly this colour.
    bool transparent = false;
    Colour transparentColour = kWhite;

    void FillRect(const Rect& r);
    void Rectangle(const Rect& r);
    void MoveTo(std::int32_t x, std::int32_t y);
    void LineTo(std::int32_t x, std::int32_t y);
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text);
    // The same, with nothing of it (box or ink) at or right of `right`.
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text, std::int32_t right);
    Size TextExtent(std::string_view text);
    void Draw(std::int32_t x, std::int32_t y, const Image& source);
    void StretchDraw(const Rect& r, const Image& source);

    // Loads a BMP file; false (and the image unchanged) when it is missing, unreadable, larger
    // than `budget` or more than the memory left.
    bool LoadBmp(const std::string& path, const PictureBudget& budget = kPictureBudget);
    void Assign(const Image& source);
    // Takes the other image's size and pixels, leaving it empty; its pen, brush and font stay.
    void TakePixels(Image& other);
    // Sets row y from red, green and blue bytes, as decoders give them.
    void SetRgbRow(std::int32_t y, const unsigned char* rgb);

    // Drawing (pen, brush, text and pictures; not pixels handed out or rows set) lands only on
    // rows `rows` from now on, every row again with kAllRows: part of a picture drawn again
    // leaves the rest of it as it was.
    void ClipRows(Rows rows) { clip_ = rows; }

    // The rows drawn on since the last call (all of them after a copy, a move or a new size), and
    // from then on none: where a picture painted again and again can have changed.
    Rows TakeDrawnRows();

  private:
    // The first row drawing may land on, and the row below the last.
    std::int32_t ClipTop() const { return std::max(clip_.top, 0); }
    std::int32_t ClipBottom() const { return std::min(clip_.bottom, height_); }
    void Plot(std::int32_t x, std::int32_t y, std::uint32_t pixel);
    void Stamp(std::int32_t x, std::int32_t y, std::uint32_t pixel, std::int32_t width);
    void FillSpan(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  std::uint32_t pixel);

    // The rows drawn on, as one run; an image copied or moved counts as drawn on all over.
    struct DrawnRows {
        Rows rows;
        DrawnRows() = default;
        DrawnRows(const DrawnRows&) : rows{kAllRows} {}
        DrawnRows& operator=(const DrawnRows&) {
            rows = kAllRows;
            return *this;
        }
        void Add(std::int32_t top, std::int32_t bottom) { rows = RowsOfBoth(rows, {top, bottom}); }
    };

    DrawnRows drawn_;
    Rows clip_ = kAllRows;
    Fonts* fonts_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::int32_t penX_ = 0;
    std::int32_t penY_ = 0;
};

// The image's pixels carry their alpha in the top byte, as a decoder hands them over; each is
// laid on black, as the board is where there is no picture, and mixed as a browser shows it.
void LayOnBlack(Image& image);

}  // namespace lapinor::platform
