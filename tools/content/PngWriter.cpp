/*
 * Encodes an RGBA picture as PNG in memory and writes the file only once encoding has succeeded,
 * so a libpng error leaves the disk untouched.
 */
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>

#include "FileOutput.h"

namespace lapinor::content {

namespace {

// Libpng hands over the output in pieces; the vector set as its io pointer collects them in order.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Has to exist: given a null flush function, libpng falls back to one that treats the io pointer
// as a FILE.
void NoFlush(png_structp) {}

// libpng reports its errors by jumping back; everything it touches is plain data, so nothing
// is skipped that needs cleaning up but what png_destroy_write_struct frees.
bool Encode(int width, int height, const std::vector<std::uint8_t>& rgba,
            std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // This must run before the calls below, since their errors jump back here and share the
    // cleanup.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Rows are packed without padding: at width 3, row 2 starts at byte 24.
        png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * stride);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // The signs are tested first, because a negative size would turn huge in the cast. A 2 by 3
    // picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!Encode(width, height, rgba, bytes)) return false;
    return WriteWholeFile(path, bytes);
}

}  // namespace lapinor::content
