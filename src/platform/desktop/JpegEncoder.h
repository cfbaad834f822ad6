#pragma once

#include <string>

#include "platform/Image.h"

// The desktop's one JPEG encoder. It writes a player's photo made into a level (EncodeJpeg of
// platform/Jpeg.h), the level pictures and grass the content generator ships, and the fuzzers'
// first pictures, so a picture the game ships and one it makes come out of the same settings.

namespace lapinor::platform {

// How a picture is laid out in its file. The game's own pictures are baseline with optimal tables;
// the other forms are ones that the game's decoder must read as well.
struct JpegForm {
    int quality = 90;  // 1 to 100
    // Huffman tables made for this picture: a smaller file, still baseline. Without them the
    // standard tables of the JPEG standard are used.
    bool optimalTables = true;
    // The picture in several scans, each sharpening the whole, as pictures made for the web come.
    bool progressive = false;
    // One grey component, the green of each pixel.
    bool grey = false;
};

// The image as a JFIF file in `bytes`; false, with `bytes` as they were, for an empty image or an
// encoder error.
bool EncodeJpeg(const Image& image, const JpegForm& form, std::string& bytes);

}  // namespace lapinor::platform
