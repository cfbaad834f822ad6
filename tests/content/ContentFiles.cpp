/*
 * Loads pictures, sounds and raw bytes from disk into plain structs that tests can measure. Both
 * picture readers pull the whole file through ReadBytes first and produce the same top-down RGB
 * layout, so a test can treat a JPEG and a BMP alike; sound goes from the path straight to
 * libsndfile. A decoder answers a file it cannot open or accept with an empty optional, while
 * ReadBytes answers a missing file and an empty one alike with an empty vector.
 */
#include "ContentFiles.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <sndfile.h>

namespace lapinor::content_test {

namespace {

// manager must stay the first member: libjpeg hands back a jpeg_error_mgr pointer, and OnJpegError
// casts it to the whole struct to reach escape.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

// libjpeg expects error_exit not to return, and its default handler ends the process. The jump
// lands in the setjmp branch of DecodeJpeg instead.
void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->escape, 1);
}

// Builds a little-endian number from its highest byte down, so the bytes 58 02 00 00 (hex) give
// 0x258 = 600. The caller must have checked that the bytes lie inside b.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Picture> DecodeJpeg(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    if (bytes.empty()) return std::nullopt;
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = OnJpegError;
    Picture picture;
    if (setjmp(failure.escape)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    picture.progressive = jpeg_has_multiple_scans(&info);
    // Has to follow jpeg_read_header, which sets the default output format. The buffer size and
    // row step below count on three bytes per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &picture.rgb[info.output_scanline * picture.width * 3u];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

std::optional<Picture> ReadBmp24(const std::filesystem::path& path) {
    std::vector<std::uint8_t> b = ReadBytes(path);
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the header reads below
    // stay in range.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    if (Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0) return std::nullopt;  // 24 bits, uncompressed
    Picture picture;
    picture.width = static_cast<int>(Le(b, 18, 4));
    // The height is signed: positive means the bottom row is stored first, negative means the top
    // row is.
    auto height = static_cast<std::int32_t>(Le(b, 22, 4));
    bool bottomUp = height > 0;
    picture.height = bottomUp ? height : -height;
    const std::size_t offset = Le(b, 10, 4);
    // BMP rows are padded to a multiple of four bytes: 26 pixels take 78 bytes and occupy 80.
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
    if (b.size() < offset + rowBytes * picture.height) return std::nullopt;
    for (int y = 0; y < picture.height; ++y) {
        std::size_t row = static_cast<std::size_t>(bottomUp ? picture.height - 1 - y : y);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &b[offset + row * rowBytes + static_cast<std::size_t>(x) * 3];
            // BMP stores blue, green, red; Picture wants red first.
            picture.rgb.insert(picture.rgb.end(), {p[2], p[1], p[0]});
        }
    }
    return picture;
}

std::optional<Audio> DecodeSound(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return std::nullopt;
    Audio audio;
    audio.rate = info.samplerate;
    audio.channels = info.channels;
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    // got counts frames, not single samples, hence the factor of channels below. The last block is
    // usually part full, so just its filled part is copied.
    for (sf_count_t got; (got = sf_readf_float(file, block.data(), 4096)) > 0;) {
        audio.samples.insert(audio.samples.end(), block.begin(),
                             block.begin() + got * info.channels);
    }
    sf_close(file);
    return audio;
}

}  // namespace lapinor::content_test
