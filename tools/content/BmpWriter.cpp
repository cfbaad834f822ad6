/*
 * Builds a complete bitmap in memory, headers first and pixels after, and hands it to
 * WriteWholeFile, whose result it returns. The sizes are worked out beforehand because the header
 * states them ahead of the data.
 */
#include "BmpWriter.h"

#include "FileOutput.h"

namespace lapinor::content {

namespace {

// Low byte first whatever the host's byte order, as the format requires.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

}  // namespace

bool WriteBmp(const std::filesystem::path& path, const Canvas& picture) {
    const auto width = static_cast<std::uint32_t>(picture.Width());
    const auto height = static_cast<std::uint32_t>(picture.Height());
    // Rounds up to a multiple of four: width 3 gives 9 bytes, padded to 12; width 4 gives 12,
    // unpadded.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t headerBytes = 14 + 40;
    const std::uint32_t pixelBytes = rowBytes * height;

    std::vector<std::uint8_t> out;
    out.reserve(headerBytes + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, headerBytes + pixelBytes);
    Put32(out, 0);
    Put32(out, headerBytes);
    Put32(out, 40);
    Put32(out, width);
    // A positive height declares bottom-up rows, which the loop below must match.
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, pixelBytes);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);

    std::vector<std::uint8_t> rgb = picture.ToBytes();
    // Testing before decrementing lets the unsigned counter reach row 0 and stop.
    for (std::uint32_t row = height; row-- > 0;) {
        const std::uint8_t* p = rgb.data() + static_cast<std::size_t>(row) * width * 3;
        for (std::uint32_t x = 0; x < width; ++x, p += 3) {
            // Bitmaps store blue, green, red.
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return WriteWholeFile(path, out);
}

}  // namespace lapinor::content
