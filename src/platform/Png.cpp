#include "platform/Png.h"

#include <png.h>

#include <vector>

namespace lapinor::platform {

PictureRead DecodePng(std::FILE* file, Image& image) {
    PictureRead read;
    // libpng's simplified reading catches its own errors (truncation, bad checksums, damaged
    // data) and says so by its result, so nothing jumps over this function's objects.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&png, file) == 0) return read;
    read.width = png.width;
    read.height = png.height;
    if (!kPictureBudget.Allows(png.width, png.height)) {
        png_image_free(&png);
        read.outcome = PictureRead::Outcome::tooLarge;
        return read;
    }
    png.format = PNG_FORMAT_RGB;
    // A 16-bit picture without a word on its gamma comes from the same editors as 8-bit ones, and
    // they write sRGB.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    // Without an alpha channel in the result, transparent pixels are composed over this colour:
    // black, as the board is where there is no picture.
    const png_color black{0, 0, 0};
    if (png_image_finish_read(&png, &black, rgb.data(), 0, nullptr) == 0) return read;
    image.AssignRgb(static_cast<std::int32_t>(png.width), static_cast<std::int32_t>(png.height),
                    rgb.data());
    read.outcome = PictureRead::Outcome::loaded;
    return read;
}

}  // namespace lapinor::platform
