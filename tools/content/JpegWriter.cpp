#include "JpegWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "FileOutput.h"

namespace lapinor::content {

bool WriteJpeg(const std::filesystem::path& path, const Canvas& picture, int quality) {
    std::vector<std::uint8_t> rgb = picture.ToBytes();

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    const auto stride = static_cast<std::size_t>(picture.Width()) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + info.next_scanline * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return WriteWholeFile(path, bytes);
}

}  // namespace lapinor::content
