/*
 * Multiplies the light each colour ink leaves by what black leaves, rounded to nearest.
 */
#include "platform/PrintInks.h"

namespace lapinor::platform {

void CmykToRgb(const unsigned char* cmyk, std::size_t width, bool inverted, unsigned char* rgb) {
    // XOR with 255 turns ink into light; inverted bytes already hold light.
    const unsigned flip = inverted ? 0 : 255;
    for (std::size_t x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned unblack = cmyk[3] ^ flip;
        for (int i = 0; i < 3; ++i) {
            rgb[i] = static_cast<unsigned char>(((cmyk[i] ^ flip) * unblack + 127) / 255);
        }
    }
}

}  // namespace lapinor::platform
