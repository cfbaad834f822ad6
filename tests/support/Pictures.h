#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Colour.h"

namespace lapinor::testing {

using Paint = std::function<Colour(std::int32_t, std::int32_t)>;

// A baseline JPEG whose pixel (x, y) has the colour `paint` gives; for level pictures. `exif`,
// when given, goes into an APP1 marker after "Exif\0\0", as cameras write it.
std::string JpegBytes(std::int32_t width, std::int32_t height, const Paint& paint,
                      const std::string& exif = {});
void WriteJpeg(const std::string& path, std::int32_t width, std::int32_t height, const Paint& paint,
               const std::string& exif = {});
// Exif data (the TIFF structure after "Exif\0\0") as a phone writes it: the camera's make, then
// the orientation (6 for a picture taken upright and stored on its side) as a value of `type`
// (3, a SHORT, as it should be).
std::string ExifOrientation(std::uint16_t orientation, bool bigEndian = false,
                            std::uint16_t type = 3);
// A real 16 x 16 JPEG whose frame header then claims `width` x `height`.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height);

// A JPEG of one colour in print inks: cyan, magenta, yellow and black, each from 0 (none) to
// 255. `plain` holds the amounts as they are, without Adobe's marker; `adobe` stores them
// inverted, as Photoshop and ImageMagick do, and says so in the marker; `adobeYcck` is the same
// carried as YCCK.
enum class InkStore { plain, adobe, adobeYcck };
std::string CmykJpegBytes(std::int32_t width, std::int32_t height,
                          const std::array<std::uint8_t, 4>& inks, InkStore store);

void WriteFile(const std::string& path, const std::string& bytes);

// The bytes of a PNG file as a camera or an editor writes one, without a word on its gamma:
// grey (colour type 0), RGB (2) or RGBA (6), at 8 or 16 bits a sample. Grey takes the red of
// `paint`; `opacity` gives each pixel's alpha, from 0 to 255.
enum class PngKind { grey = 0, rgb = 2, rgba = 6 };
std::string PngBytes(
    std::int32_t width, std::int32_t height, PngKind kind, int depth, const Paint& paint,
    const std::function<int(std::int32_t, std::int32_t)>& opacity = [](std::int32_t, std::int32_t) {
        return 255;
    });
// A PNG whose header claims `width` x `height` and whose data is a few bytes.
std::string PngClaiming(std::uint32_t width, std::uint32_t height);

// One chunk of a PNG file (length, type, data, checksum), and a PNG with chunks put in right after
// its header.
std::string PngChunk(const char* type, const std::string& data);
std::string PngWithChunks(const std::string& png, const std::string& chunks);
// `bytes` packed by zlib, as PNG chunks hold them.
std::string Deflated(const std::string& bytes);

// Writes an uncompressed 24-bit BMP, as skin tiles are.
void WriteBmp(const std::string& path, std::int32_t width, std::int32_t height, const Paint& paint);

// Colours survive JPEG only roughly; this says whether two are within `tolerance` per component.
bool Near(Colour a, Colour b, std::int32_t tolerance = 24);

}  // namespace lapinor::testing
