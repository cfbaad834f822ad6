/*
 * Finds in Exif data how a picture is to be turned, and applies such a turn pixel by pixel.
 * ExifOrientation takes the byte order from the header, follows the offset to the first directory
 * and scans its entries for the orientation tag, answering 1 as soon as a check fails. TurnUpright
 * takes a value of that kind and writes each stored pixel to its upright place; a value outside 2
 * to 8 gives a plain copy.
 */
#include "platform/Orientation.h"

namespace lapinor::platform {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kEntryBytes = 12;

// Reads TIFF's integers in the byte order its header names, never past the end.
class TiffReader {
  public:
    TiffReader(const unsigned char* data, std::size_t size, bool bigEndian)
        : data_(data), size_(size), bigEndian_(bigEndian) {}

    // Subtracting after the first test keeps a huge offset from the file from wrapping round, as
    // `at + bytes` could.
    bool Has(std::size_t at, std::size_t bytes) const { return at <= size_ && bytes <= size_ - at; }
    // Checks no bounds itself: the caller must have established the range, through Has or the size
    // test at the start.
    std::uint32_t Read(std::size_t at, std::size_t bytes) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            // The most significant byte is taken first. Little-endian 12 01 is read as 01, then
            // 12, giving 0x0112.
            const std::size_t byte = bigEndian_ ? i : bytes - 1 - i;
            value = (value << 8) | data_[at + byte];
        }
        return value;
    }

  private:
    const unsigned char* data_;
    std::size_t size_;
    bool bigEndian_;
};

}  // namespace

std::int32_t ExifOrientation(const unsigned char* data, std::size_t size) {
    if (size < 8) return 1;
    const bool little = data[0] == 'I' && data[1] == 'I';
    const bool big = data[0] == 'M' && data[1] == 'M';
    if (!little && !big) return 1;
    const TiffReader tiff(data, size, big);
    if (tiff.Read(2, 2) != 42) return 1;
    const std::size_t directory = tiff.Read(4, 4);
    if (!tiff.Has(directory, 2)) return 1;
    const std::size_t entries = tiff.Read(directory, 2);
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries follow the two-byte count: with the directory at 8, entry 3 starts at 8 + 2 + 36
        // = 46.
        const std::size_t entry = directory + 2 + i * kEntryBytes;
        // The count comes from the file, so each entry is checked before it is read.
        if (!tiff.Has(entry, kEntryBytes)) return 1;
        if (tiff.Read(entry, 2) != kOrientationTag) continue;
        if (tiff.Read(entry + 2, 2) != kShortType || tiff.Read(entry + 4, 4) != 1) return 1;
        // A short sits in the first two bytes of the four-byte value field in either byte order.
        // Reading all four would turn big-endian 00 06 00 00 into 393216.
        const std::uint32_t value = tiff.Read(entry + 8, 2);
        return value >= 1 && value <= 8 ? static_cast<std::int32_t>(value) : 1;
    }
    return 1;
}

// The two images must be different objects, since `upright` is resized before the stored pixels
// are read.
void TurnUpright(const Image& stored, std::int32_t orientation, Image& upright) {
    const std::int32_t w = stored.Width(), h = stored.Height();
    // 5 to 8 turn a quarter, so rows become columns.
    const bool quarter = orientation >= 5 && orientation <= 8;
    upright.SetSize(quarter ? h : w, quarter ? w : h);
    const std::uint32_t* from = stored.Pixels();
    std::uint32_t* to = upright.Pixels();
    const std::int32_t outWidth = upright.Width();
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            std::int32_t ux = x, uy = y;
            switch (orientation) {
                case 2:
                    ux = w - 1 - x;
                    break;
                case 3:
                    ux = w - 1 - x, uy = h - 1 - y;
                    break;
                case 4:
                    uy = h - 1 - y;
                    break;
                case 5:
                    ux = y, uy = x;
                    break;
                case 6:
                    // In a 4 by 3 picture the stored top left pixel goes to (2, 0), the top right
                    // of the 3 by 4 result.
                    ux = h - 1 - y, uy = x;
                    break;
                case 7:
                    ux = h - 1 - y, uy = w - 1 - x;
                    break;
                case 8:
                    ux = y, uy = w - 1 - x;
                    break;
                default:
                    break;
            }
            to[static_cast<std::size_t>(uy) * outWidth + ux] =
                from[static_cast<std::size_t>(y) * w + x];
        }
    }
}

}  // namespace lapinor::platform
