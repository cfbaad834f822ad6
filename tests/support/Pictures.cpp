#include "support/Pictures.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace lapinor::testing {

void WriteJpeg(const std::string& path, std::int32_t width, std::int32_t height,
               const std::function<Colour(std::int32_t, std::int32_t)>& paint) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            Colour c = paint(x, y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(c & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>((c >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>((c >> 16) & 0xFF);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void WriteBmp(const std::string& path, std::int32_t width, std::int32_t height,
              const std::function<Colour(std::int32_t, std::int32_t)>& paint) {
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    std::vector<unsigned char> bytes(54 + pixels, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + pixels);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, pixels);
    for (std::int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up, each pixel blue, green, red.
        std::size_t row = 54 + static_cast<std::size_t>(height - 1 - y) * stride;
        for (std::int32_t x = 0; x < width; ++x) {
            Colour c = paint(x, y);
            bytes[row + static_cast<std::size_t>(x) * 3] =
                static_cast<unsigned char>((c >> 16) & 0xFF);
            bytes[row + static_cast<std::size_t>(x) * 3 + 1] =
                static_cast<unsigned char>((c >> 8) & 0xFF);
            bytes[row + static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(c & 0xFF);
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

bool Near(Colour a, Colour b, std::int32_t tolerance) {
    for (int shift : {0, 8, 16}) {
        auto ca = static_cast<std::int32_t>((a >> shift) & 0xFF);
        auto cb = static_cast<std::int32_t>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace lapinor::testing
