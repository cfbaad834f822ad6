/*
 * Checks the headers of a BMP, then that its rows lie within the bytes, and only then unpacks them
 * into 0x00RRGGBB pixels, top row first. The pixels go to a local image that is handed over at the
 * end, so an early return leaves the caller's as it was.
 */
#include "platform/PlainBmp.h"

#include <cstdint>
#include <cstdlib>

namespace lapinor::platform {
namespace {

// Takes the highest byte first: 0x18, 0x00 gives 24. The caller must know that `size` bytes, at
// most four, exist from `at`.
std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kSmallestInfoHeader = 40;

}  // namespace

PlainBmp DecodePlainBmp(std::string_view bytes, Image& image) {
    // The file header (14 bytes), then an information header of 40 bytes or more (the OS/2 one
    // of 12 keeps other fields).
    if (bytes.size() < 14 + kSmallestInfoHeader || !bytes.starts_with("BM") ||
        Little(bytes, 14, 4) < kSmallestInfoHeader || Little(bytes, 26, 2) != 1 ||
        Little(bytes, 28, 2) != 24 || Little(bytes, 30, 4) != kUncompressed) {
        return PlainBmp::notPlain;
    }
    const auto width = static_cast<std::int32_t>(Little(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(Little(bytes, 22, 4));
    // Rows are stored bottom up, unless the height is negative.
    const bool topDown = height < 0;
    // Widened first, since the lowest 32-bit height has no positive counterpart; as 2147483648 it
    // is then refused below.
    const std::int64_t rows = std::llabs(std::int64_t{height});
    const std::uint64_t pixelsAt = Little(bytes, 10, 4);
    // Rows are padded to a multiple of four bytes: 26 pixels take 78, stored as 80.
    const std::uint64_t stride = (std::uint64_t(width) * 3 + 3) & ~std::uint64_t{3};
    // The last row may lack its padding. With width and rows within 31 bits, the sum cannot
    // overflow 64.
    if (width <= 0 || rows == 0 || rows > INT32_MAX ||
        pixelsAt + stride * std::uint64_t(rows - 1) + std::uint64_t(width) * 3 > bytes.size()) {
        return PlainBmp::failed;
    }
    Image decoded;
    if (!decoded.Allocate(width, static_cast<std::int32_t>(rows))) return PlainBmp::failed;
    for (std::int32_t y = 0; y < rows; ++y) {
        // Of three bottom-up rows, the picture's top one is stored row 2.
        const std::int64_t stored = topDown ? y : rows - 1 - y;
        const auto* bgr = reinterpret_cast<const unsigned char*>(bytes.data()) + pixelsAt +
                          stride * static_cast<std::uint64_t>(stored);
        std::uint32_t* row = decoded.Pixels() + static_cast<std::size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x, bgr += 3) {
            row[x] = (std::uint32_t{bgr[2]} << 16) | (std::uint32_t{bgr[1]} << 8) | bgr[0];
        }
    }
    image.TakePixels(decoded);
    return PlainBmp::loaded;
}

}  // namespace lapinor::platform
