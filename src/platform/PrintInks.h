#pragma once

#include <cstddef>

namespace lapinor::platform {

// Print software writes pictures in ink: cyan, magenta, yellow and black, each 0 for none.
// Photoshop and ImageMagick store them inverted (255 for none) and say so with Adobe's marker; a
// picture without it holds the plain amounts. Either way the light left is the paper's white less
// each ink in turn. `width` pixels of four bytes become as many of red, green and blue.
void CmykToRgb(const unsigned char* cmyk, std::size_t width, bool inverted, unsigned char* rgb);

}  // namespace lapinor::platform
