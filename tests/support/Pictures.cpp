/*
 * Builds small JPEG, PNG and BMP files in memory or on disk for tests to load, including ones
 * whose headers claim a size their data does not have. JPEGs go through libjpeg by way of one
 * shared encoder, while PNG and BMP bytes are put together by hand, with zlib doing the packing
 * and the checksums. Pictures come from a function asked for the colour at each (x, y), where a
 * colour holds red in its lowest byte, then green, then blue.
 */
#include "support/Pictures.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace lapinor::testing {

namespace {

// A baseline JPEG of `components` samples a pixel in `space`, row y filled by `fill`; `tune` sets
// the encoder up after its defaults, and `app1`, when given, goes into an APP1 marker.
std::string Encoded(std::int32_t width, std::int32_t height, int components, J_COLOR_SPACE space,
                    const std::function<void(jpeg_compress_struct&)>& tune,
                    const std::function<void(std::int32_t, std::vector<unsigned char>&)>& fill,
                    const std::string& app1 = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the encoder is created, since creating it can
    // already report an error. The standard handler ends the process on a fatal one.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes libjpeg allocate the output with malloc and enlarge it as
    // needed; it remains the caller's to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on the input colour space, so that is set first. They also overwrite
    // earlier choices, which is why `tune` runs after them.
    jpeg_set_defaults(&info);
    tune(info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Extra markers are accepted only between the start of compression and the first row.
    if (!app1.empty()) {
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(app1.data()),
                          static_cast<unsigned>(app1.size()));
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * components);
    for (std::int32_t y = 0; y < height; ++y) {
        fill(y, row);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are final only once compression has finished. Destroying the encoder does
    // not free the buffer, so it can still be copied here.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace

std::string JpegBytes(std::int32_t width, std::int32_t height, const Paint& paint,
                      const std::string& exif) {
    const auto fill = [&](std::int32_t y, std::vector<unsigned char>& row) {
        for (std::int32_t x = 0; x < width; ++x) {
            Colour c = paint(x, y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(c & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>((c >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>((c >> 16) & 0xFF);
        }
    };
    // The length 6 is spelled out because the two zero bytes would otherwise end the string early.
    // Without Exif data no marker is written at all.
    return Encoded(
        width, height, 3, JCS_RGB, [](jpeg_compress_struct&) {}, fill,
        exif.empty() ? std::string() : std::string("Exif\0\0", 6) + exif);
}

void WriteJpeg(const std::string& path, std::int32_t width, std::int32_t height, const Paint& paint,
               const std::string& exif) {
    WriteFile(path, JpegBytes(width, height, paint, exif));
}

std::string ExifOrientation(std::uint16_t orientation, bool bigEndian, std::uint16_t type) {
    // Appends the low `bytes` bytes of a value in the chosen order: 0x0112 in two bytes becomes 01
    // 12 when big-endian and 12 01 when little-endian.
    auto put = [&](std::string& to, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
            to += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    std::string tiff = bigEndian ? "MM" : "II";
    put(tiff, 42, 2);
    put(tiff, 8, 4);  // the first directory right after the header
    put(tiff, 2, 2);  // two entries: the camera's make, then the orientation
    // Each entry takes 12 bytes: tag, type, count and a four-byte value field. TIFF wants the tags
    // in ascending order, so the make precedes the orientation.
    for (std::uint16_t tag : {std::uint16_t{0x010F}, std::uint16_t{0x0112}}) {
        const bool orientationTag = tag == 0x0112;
        put(tiff, tag, 2);
        put(tiff, orientationTag ? type : 2, 2);
        // Four characters of make just fill the value field, so no offset to data elsewhere is
        // needed.
        put(tiff, orientationTag ? 1 : 4, 4);
        // The orientation sits in the first two bytes of the field, as a SHORT does, whatever
        // `type` says.
        put(tiff, orientationTag ? orientation : 0, 2);
        put(tiff, 0, 2);
    }
    put(tiff, 0, 4);  // no further directory
    return tiff;
}

std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string bytes = JpegBytes(16, 16, [](std::int32_t, std::int32_t) { return 0x808020u; });
    // The baseline frame header: marker, two bytes of length, one of precision, then height before
    // width, both big-endian. A height of 600 is stored as 02 58 at offsets 5 and 6. The
    // compressed data still describes 16 x 16.
    const std::size_t frame = bytes.find("\xFF\xC0");
    if (frame == std::string::npos) std::abort();
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height & 0xFF);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

std::string CmykJpegBytes(std::int32_t width, std::int32_t height,
                          const std::array<std::uint8_t, 4>& inks, InkStore store) {
    const auto tune = [store](jpeg_compress_struct& info) {
        if (store == InkStore::adobeYcck) jpeg_set_colorspace(&info, JCS_YCCK);
        // Set last, because choosing a colour space sets this flag as well; libjpeg's CMYK default
        // turns it on, so `plain` has to turn it off.
        info.write_Adobe_marker = store != InkStore::plain;
    };
    const auto fill = [&](std::int32_t, std::vector<unsigned char>& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::uint8_t ink = inks[i % 4];
            // For the Adobe kinds full ink, 255, is stored as 0 and no ink as 255.
            row[i] = store == InkStore::plain ? ink : static_cast<unsigned char>(255 - ink);
        }
    };
    return Encoded(width, height, 4, JCS_CMYK, tune, fill);
}

// Replaces a file already there. The folder must exist, or the open fails and the test program
// aborts.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

namespace {

void PutBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
}

// The length counts the data alone, while the checksum covers type and data but not the length.
void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    png += typed;
    PutBigEndian(png,
                 static_cast<std::uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                    static_cast<uInt>(typed.size()))));
}

std::string PngStart(std::uint32_t width, std::uint32_t height, int depth, int colourType) {
    std::string png("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header += static_cast<char>(depth);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0');  // deflate, no filter choice, not interlaced
    PutChunk(png, "IHDR", header);
    return png;
}

}  // namespace

std::string PngChunk(const char* type, const std::string& data) {
    std::string chunk;
    PutChunk(chunk, type, data);
    return chunk;
}

std::string PngWithChunks(const std::string& png, const std::string& chunks) {
    // The 12 bytes are the length, type and checksum around the header's data, so the cut falls at
    // byte 33. A shorter `png` makes substr throw.
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;  // signature, then IHDR and its 13 bytes
    return png.substr(0, kAfterHeader) + chunks + png.substr(kAfterHeader);
}

std::string Deflated(const std::string& bytes) {
    std::vector<Bytef> packed(::compressBound(static_cast<uLong>(bytes.size())));
    // Goes in as the room available and comes back as the bytes used; the rest of the buffer is
    // left out of the result.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ::compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    return {packed.begin(), packed.begin() + static_cast<long>(packedSize)};
}

std::string PngBytes(std::int32_t width, std::int32_t height, PngKind kind, int depth,
                     const Paint& paint,
                     const std::function<int(std::int32_t, std::int32_t)>& opacity) {
    std::string rows;
    for (std::int32_t y = 0; y < height; ++y) {
        // Every row starts with its filter byte: two RGB pixels at 16 bits make 1 + 2 * 3 * 2 = 13
        // bytes.
        rows += '\0';  // no filter
        for (std::int32_t x = 0; x < width; ++x) {
            const Colour c = paint(x, y);
            std::vector<int> samples = {static_cast<int>(c & 0xFF)};
            if (kind != PngKind::grey) {
                samples.push_back(static_cast<int>((c >> 8) & 0xFF));
                samples.push_back(static_cast<int>((c >> 16) & 0xFF));
            }
            if (kind == PngKind::rgba) samples.push_back(opacity(x, y));
            for (int sample : samples) {
                // 16 bits keep the same value: 0xAB becomes 0xABAB.
                rows += static_cast<char>(sample);
                if (depth == 16) rows += static_cast<char>(sample);
            }
        }
    }
    std::vector<Bytef> packed(::compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ::compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
               static_cast<uLong>(rows.size()));
    // The values of PngKind are PNG's own colour type numbers, so the kind goes into the header
    // unchanged.
    std::string png = PngStart(static_cast<std::uint32_t>(width),
                               static_cast<std::uint32_t>(height), depth, static_cast<int>(kind));
    PutChunk(png, "IDAT",
             std::string(packed.begin(), packed.begin() + static_cast<long>(packedSize)));
    PutChunk(png, "IEND", {});
    return png;
}

std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    // The chunks get correct checksums, so a reader that verifies them still reaches the claimed
    // size.
    std::string png = PngStart(width, height, 8, static_cast<int>(PngKind::rgb));
    PutChunk(png, "IDAT", std::string("\x78\x9C\x03\x00", 4));
    PutChunk(png, "IEND", {});
    return png;
}

void WriteBmp(const std::string& path, std::int32_t width, std::int32_t height,
              const Paint& paint) {
    // Rows are padded to a multiple of four bytes: 26 pixels take 78 bytes and are stored in 80.
    // The padding keeps the zeros the buffer starts with.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    std::vector<unsigned char> bytes(54 + pixels, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + pixels);
    // Pixels begin after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A positive height declares the rows to be stored bottom-up.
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
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

bool Near(Colour a, Colour b, std::int32_t tolerance) {
    for (int shift : {0, 8, 16}) {
        auto ca = static_cast<std::int32_t>((a >> shift) & 0xFF);
        auto cb = static_cast<std::int32_t>((b >> shift) & 0xFF);
        // Channels are judged one by one, and a difference equal to the tolerance still passes.
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace lapinor::testing
