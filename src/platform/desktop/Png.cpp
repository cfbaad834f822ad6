#include "platform/Png.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>

namespace lapinor::platform {
namespace {

// A chunk claiming more than this is refused from its length; the chunks the game reads are a few
// bytes, and text or a colour profile of this size is skipped unread.
constexpr png_alloc_size_t kMostChunkBytes = 8 << 20;
// What libpng may hold at once besides the picture: rows, the inflater, gamma tables and the few
// chunks that change the pixels. A file of any size costs no more than its picture and this.
constexpr std::size_t kDecoderMemory = 16 << 20;
// The chunks beyond the picture's own (header, palette, transparency, data) that change how its
// pixels look. Everything else -- text, compressed or not, colour profiles, palettes suggested for
// other screens, times, Exif -- is skipped unread: kept, a few hundred compressed text chunks of a
// few kilobytes each once unpacked into gigabytes.
constexpr png_byte kChunksRead[] = "gAMA\0cHRM\0sRGB";
constexpr int kChunksReadCount = 3;

// libpng's allocations, counted against kDecoderMemory; a request beyond it fails as when memory
// runs out, which ends the decoding as a broken file.
struct DecoderMemory {
    std::size_t left = kDecoderMemory;
};

// Each block starts with its size, so that freeing it gives its bytes back to the count.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp Take(png_structp png, png_alloc_size_t size) {
    auto* memory = static_cast<DecoderMemory*>(png_get_mem_ptr(png));
    if (size > memory->left || memory->left - size < kBlockHeader) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<png_alloc_size_t*>(block) = size;
    memory->left -= size + kBlockHeader;
    return block + kBlockHeader;
}

void GiveBack(png_structp png, png_voidp data) {
    if (data == nullptr) return;
    auto* memory = static_cast<DecoderMemory*>(png_get_mem_ptr(png));
    auto* block = static_cast<unsigned char*>(data) - kBlockHeader;
    memory->left += *reinterpret_cast<png_alloc_size_t*>(block) + kBlockHeader;
    std::free(block);
}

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

// Fills `into` with the decoded picture and `read` with what the header claims; the outcome stays
// `broken` on any error (a file cut short, a damaged chunk), and a picture beyond the budget is
// refused from its header before any pixel is allocated. Kept free of objects with destructors,
// because an error jumps straight out of the decoder.
void Decode(std::FILE* file, DecoderMemory& memory, Image& into, PictureRead& read) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, Escape, Quiet,
                                               &memory, Take, GiveBack);
    if (png == nullptr) return;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    // The header's size is judged against the game's own budget, whatever it claims.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, kMostChunkBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kChunksRead, kChunksReadCount);
    // Whatever slips past the list above (a chunk libpng learns later) is never kept either.
    png_set_chunk_cache_max(png, 1);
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
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4 ||
        !into.Allocate(width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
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
    DecoderMemory memory;
    Decode(file, memory, decoded, read);
    if (read.outcome != PictureRead::Outcome::loaded) return read;
    LayOnBlack(decoded);
    image.TakePixels(decoded);
    return read;
}

}  // namespace lapinor::platform
