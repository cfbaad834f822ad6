#include "platform/Png.h"

#include <png.h>

#include <bit>
#include <csetjmp>

namespace lapinor::platform {
namespace {

// Text and colour profiles are a few kilobytes; a chunk claiming more is refused before it is
// allocated.
constexpr png_alloc_size_t kMostChunkBytes = 8 << 20;

[[noreturn]] void Escape(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void Quiet(png_structp, png_const_charp) {}

// Whatever the file holds (grey, palette, 16 bits, transparency, interlacing), the decoder hands
// over each pixel as four bytes that read as one of the image's pixels with its alpha on top.
void AskForImagePixels(png_structp png) {
    // Files without gamma are taken as sRGB, as editors and cameras write them.
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
}

// Transparent parts are laid on black, as the board is where there is no picture, and mixed as
// a browser shows them.
void LayOnBlack(Image& image) {
    std::uint32_t* pixel = image.Pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(image.Width()) * image.Height(); i < n;
         ++i, ++pixel) {
        const std::uint32_t alpha = *pixel >> 24;
        if (alpha == 0xFF) {
            *pixel &= 0xFFFFFF;
            continue;
        }
        std::uint32_t mixed = 0;
        for (int shift : {0, 8, 16}) {
            mixed |= ((((*pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift;
        }
        *pixel = mixed;
    }
}

// Fills `into` with the decoded picture and `read` with what the header claims; the outcome stays
// `broken` on any error (a file cut short, a damaged chunk), and a picture beyond the budget is
// refused from its header before any pixel is allocated. Kept free of objects with destructors,
// because an error jumps straight out of the decoder.
void Decode(std::FILE* file, Image& into, PictureRead& read) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Escape, Quiet);
    if (png == nullptr) return;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    // The header's size is judged against the game's own budget, whatever it claims.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, kMostChunkBytes);
    png_init_io(png, file);
    png_read_info(png, info);
    read.width = png_get_image_width(png, info);
    read.height = png_get_image_height(png, info);
    if (!kPictureBudget.Allows(read.width, read.height)) {
        read.outcome = PictureRead::Outcome::tooLarge;
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    AskForImagePixels(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto width = static_cast<std::int32_t>(read.width);
    const auto height = static_cast<std::int32_t>(read.height);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    into.SetSize(width, height);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::int32_t y = 0; y < height; ++y) {
            png_read_row(
                png,
                reinterpret_cast<png_bytep>(into.Pixels() + static_cast<std::size_t>(y) * width),
                nullptr);
        }
    }
    png_read_end(png, nullptr);
    read.outcome = PictureRead::Outcome::loaded;
    png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

PictureRead DecodePng(std::FILE* file, Image& image) {
    PictureRead read;
    Image decoded;
    Decode(file, decoded, read);
    if (read.outcome != PictureRead::Outcome::loaded) return read;
    LayOnBlack(decoded);
    image.TakePixels(decoded);
    return read;
}

}  // namespace lapinor::platform
