#include "platform/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace lapinor::platform {
namespace {

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void Escape(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->escape, 1);
}

// Messages stay quiet, but warnings are still counted: a stream that ends early only warns.
void Silence(j_common_ptr info, int level) {
    if (level < 0) ++info->err->num_warnings;
}

// Fills `rgb` with the decoded rows; false on any decoder error. Kept free of objects with
// destructors, because an error jumps straight out of the decoder.
bool Decode(std::FILE* file, std::vector<unsigned char>& rgb, int& width, int& height) {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = Escape;
    trap.manager.emit_message = Silence;
    if (setjmp(trap.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // A stream that ended early is padded by the decoder with a warning; such a picture is broken.
    bool complete = trap.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return complete;
}

}  // namespace

bool LoadJpeg(const std::string& path, Image& image) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    bool decoded = Decode(file, rgb, width, height);
    std::fclose(file);
    if (!decoded || width <= 0 || height <= 0) return false;
    image.SetSize(width, height);
    std::uint32_t* out = image.Pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        out[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) |
                 rgb[3 * i + 2];
    }
    return true;
}

}  // namespace lapinor::platform
