/*
 * Compresses a picture to JPEG in memory through libjpeg. The overload taking a quality fills in a
 * JpegForm and calls the other, which owns the row buffer and the output block and copies the
 * bytes out once Encode reports success. Encode drives the library row by row, and any libjpeg
 * error jumps back to its setjmp and comes out as false.
 */
#include "platform/desktop/JpegEncoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "platform/Jpeg.h"

namespace lapinor::platform {
namespace {

struct ErrorTrap {
    // Stays first: Escape turns libjpeg's pointer to the manager back into an ErrorTrap.
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void Escape(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->escape, 1);
}

// The encoder's warnings and traces stay quiet: a player adding a level sees the game's own lines.
void Silence(j_common_ptr, int) {}

// What the encoder wrote, kept outside the function an error jumps out of.
struct Encoded {
    // Null at the start, so libjpeg allocates the block with malloc; hence std::free in
    // EncodeJpeg.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// Kept free of objects with destructors, because an error jumps straight out of the encoder.
bool Encode(const Image& image, const JpegForm& form, std::vector<unsigned char>& row,
            Encoded& out) {
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = Escape;
    trap.manager.emit_message = Silence;
    // Set before the first call that can fail; `info` is zeroed, so destroying it works even
    // before creation finishes.
    if (setjmp(trap.escape) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out.buffer, &out.size);
    info.image_width = static_cast<JDIMENSION>(image.Width());
    info.image_height = static_cast<JDIMENSION>(image.Height());
    info.input_components = form.grey ? 1 : 3;
    info.in_color_space = form.grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads the colour space set above and resets quality, tables and scans, so the form's choices
    // must follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, form.quality, TRUE);
    info.optimize_coding = form.optimalTables ? TRUE : FALSE;
    if (form.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const std::uint32_t* pixels = image.Pixels();
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* source = pixels + std::size_t{info.next_scanline} * info.image_width;
        for (std::size_t x = 0; x < info.image_width; ++x) {
            if (form.grey) {
                row[x] = static_cast<unsigned char>(source[x] >> 8);
            } else {
                // A pixel 0x336699 becomes 0x33, 0x66, 0x99; in grey, just 0x66.
                row[3 * x] = static_cast<unsigned char>(source[x] >> 16);
                row[3 * x + 1] = static_cast<unsigned char>(source[x] >> 8);
                row[3 * x + 2] = static_cast<unsigned char>(source[x]);
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Flushes the remaining data and only then sets the final buffer and size.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool EncodeJpeg(const Image& image, const JpegForm& form, std::string& bytes) {
    if (image.Empty()) return false;
    // Room for three bytes a pixel; grey fills only the first third.
    std::vector<unsigned char> row(static_cast<std::size_t>(image.Width()) * 3);
    Encoded out;
    const bool encoded = Encode(image, form, row, out);
    if (encoded) bytes.assign(reinterpret_cast<const char*>(out.buffer), out.size);
    std::free(out.buffer);
    return encoded;
}

bool EncodeJpeg(const Image& image, int quality, std::string& bytes) {
    return EncodeJpeg(image, JpegForm{.quality = quality}, bytes);
}

}  // namespace lapinor::platform
