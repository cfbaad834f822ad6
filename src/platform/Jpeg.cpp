#include "platform/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/Files.h"

namespace lapinor::platform {
namespace {

// A progressive picture is a handful of scans; thousands of them would keep the decoder busy for
// seconds on a small file.
constexpr int kMostScans = 256;
// The decoder's own working memory, enough for a progressive picture at the full budget.
constexpr long kDecoderMemory = 512L << 20;

struct ErrorTrap {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf escape;
    bool endedEarly;
};

[[noreturn]] void Escape(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->escape, 1);
}

// Messages stay quiet. Of the warnings only a stream that ends early matters: the decoder pads the
// rest of the picture with grey, so such a picture is broken. Other warnings (stray bytes before
// a marker, say) leave a whole picture.
void Silence(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        reinterpret_cast<ErrorTrap*>(info->err)->endedEarly = true;
    }
}

void LimitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostScans) Escape(info);
}

// Fills `rgb` with the decoded rows; false on any decoder error, on an early end, and for a
// picture beyond the budget, which is refused from its header before any pixel is allocated.
// Kept free of objects with destructors, because an error jumps straight out of the decoder.
bool Decode(std::FILE* file, std::vector<unsigned char>& rgb, int& width, int& height) {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = Escape;
    trap.manager.emit_message = Silence;
    trap.progress.progress_monitor = LimitScans;
    if (setjmp(trap.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kDecoderMemory;
    info.progress = &trap.progress;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (!kPictureBudget.Allows(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    rgb.resize(rowBytes * static_cast<std::size_t>(height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    bool complete = !trap.endedEarly;
    jpeg_destroy_decompress(&info);
    return complete;
}

}  // namespace

bool LoadJpeg(const std::string& path, Image& image) {
    std::FILE* file = InputFile::Open(path).ReleaseAsStream();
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
