#include "platform/Jpeg.h"

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/Files.h"
#include "platform/Orientation.h"
#include "platform/PrintInks.h"

namespace lapinor::platform {
namespace {

// A progressive picture is a handful of scans; thousands of them would keep the decoder busy for
// seconds on a small file.
constexpr int kMostScans = 256;
// The decoder's own working memory, enough for a progressive picture at the full budget.
constexpr long kDecoderMemory = 512L << 20;
// Exif data sits in the first APP1 marker, after these six bytes.
constexpr char kExifStart[] = "Exif\0";
constexpr unsigned kExifStartLength = 6;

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

std::int32_t OrientationIn(jpeg_saved_marker_ptr marker) {
    for (; marker != nullptr; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < kExifStartLength) continue;
        if (std::memcmp(marker->data, kExifStart, kExifStartLength) != 0) continue;
        return ExifOrientation(marker->data + kExifStartLength,
                               marker->data_length - kExifStartLength);
    }
    return 1;
}

// The smallest of the decoder's scalings in eighths whose picture still covers `atLeast`.
void ScaleToCover(jpeg_decompress_struct& info, Size atLeast, std::int32_t orientation) {
    if (atLeast.width <= 0 || atLeast.height <= 0) return;
    const bool quarterTurn = orientation >= 5;
    const auto wantWidth = static_cast<JDIMENSION>(quarterTurn ? atLeast.height : atLeast.width);
    const auto wantHeight = static_cast<JDIMENSION>(quarterTurn ? atLeast.width : atLeast.height);
    info.scale_denom = 8;
    for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num) {
        jpeg_calc_output_dimensions(&info);
        if (info.output_width >= wantWidth && info.output_height >= wantHeight) return;
    }
}

bool MakeRoom(std::vector<unsigned char>& buffer, std::size_t size) {
    try {
        buffer.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Fills `into` with the decoded picture and `read` with what the header claims; the outcome stays
// `broken` on any decoder error, on an early end and when memory runs out, and a picture beyond
// the budget is refused from its header before any pixel is allocated. Kept free of objects with
// destructors, because an error jumps straight out of the decoder.
void Decode(std::FILE* file, Size atLeast, const PictureBudget& budget, Image& into,
            std::vector<unsigned char>& row, PictureRead& read) {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = Escape;
    trap.manager.emit_message = Silence;
    trap.progress.progress_monitor = LimitScans;
    if (setjmp(trap.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kDecoderMemory;
    info.progress = &trap.progress;
    jpeg_stdio_src(&info, file);
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    read.width = info.image_width;
    read.height = info.image_height;
    read.orientation = OrientationIn(info.marker_list);
    if (!budget.Allows(info.image_width, info.image_height)) {
        read.outcome = PictureRead::Outcome::tooLarge;
        jpeg_destroy_decompress(&info);
        return;
    }
    const bool ink = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = ink ? JCS_CMYK : JCS_RGB;
    ScaleToCover(info, atLeast, read.orientation);
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width;
    if (!into.Allocate(static_cast<std::int32_t>(info.output_width),
                       static_cast<std::int32_t>(info.output_height)) ||
        !MakeRoom(row, width * (ink ? 4 + 3 : 3))) {
        jpeg_destroy_decompress(&info);
        return;
    }
    unsigned char* const rgb = row.data() + (ink ? width * 4 : 0);
    while (info.output_scanline < info.output_height) {
        const auto y = static_cast<std::int32_t>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        if (ink) CmykToRgb(row.data(), width, info.saw_Adobe_marker, rgb);
        into.SetRgbRow(y, rgb);
    }
    jpeg_finish_decompress(&info);
    if (!trap.endedEarly) read.outcome = PictureRead::Outcome::loaded;
    jpeg_destroy_decompress(&info);
}

}  // namespace

PictureRead DecodeJpeg(std::FILE* file, Image& image, Size atLeast, const PictureBudget& budget) {
    PictureRead read;
    Image decoded;
    std::vector<unsigned char> row;
    Decode(file, atLeast, budget, decoded, row, read);
    if (read.outcome == PictureRead::Outcome::loaded) image.TakePixels(decoded);
    return read;
}

bool LoadJpeg(const std::string& path, Image& image, const PictureBudget& budget) {
    std::FILE* file = InputFile::Open(path).ReleaseAsStream();
    if (file == nullptr) return false;
    const bool loaded = DecodeJpeg(file, image, {}, budget).outcome == PictureRead::Outcome::loaded;
    std::fclose(file);
    return loaded;
}

}  // namespace lapinor::platform
