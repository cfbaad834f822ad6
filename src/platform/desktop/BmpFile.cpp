/*
 * Loads a BMP file into an Image, refusing an oversized picture from its header before SDL decodes
 * it. ReadBmpSize checks the kind and reads the claimed size, and the rewound file then goes to
 * SDL, which decodes it and converts it to 32-bit pixels. The rows are copied into a temporary
 * picture that reaches this image only at the very end, so a failed load leaves the old pixels in
 * place.
 */
#include <SDL.h>

#include <cstdio>

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/PictureHeader.h"

namespace lapinor::platform {
namespace {

// The picture's size from a BMP's headers, before the picture itself is read; the file is left at
// its start.
bool ReadBmpSize(std::FILE* file, std::int64_t& width, std::int64_t& height) {
    char head[26];
    if (std::fread(head, 1, sizeof head, file) != sizeof head) return false;
    PictureHeader header;
    if (!ReadPictureHeader({head, sizeof head}, header) ||
        header.kind != PictureHeader::Kind::bmp) {
        return false;
    }
    width = header.width;
    height = header.height;
    return std::fseek(file, 0, SEEK_SET) == 0;
}

}  // namespace

// SDL reads every kind of BMP a paint program writes: 1 to 32 bits, palettes, run lengths.
bool Image::LoadBmp(const std::string& path, const PictureBudget& budget) {
    std::FILE* file = InputFile::Open(path).ReleaseAsStream();
    if (file == nullptr) return false;
    std::int64_t width = 0, height = 0;
    if (!ReadBmpSize(file, width, height) || !budget.Allows(width, height)) {
        std::fclose(file);
        return false;
    }
    // SDL_TRUE hands the FILE to the stream, and the 1 below closes the stream even when decoding
    // fails, so past this point nothing else may call fclose.
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (stream == nullptr) {
        std::fclose(file);
        return false;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (loaded == nullptr) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return false;
    Image picture;
    if (!picture.Allocate(rgb->w, rgb->h)) {
        SDL_FreeSurface(rgb);
        return false;
    }
    SDL_LockSurface(rgb);
    for (std::int32_t y = 0; y < picture.height_; ++y) {
        // Rows are stepped by the pitch in bytes, since SDL may pad them.
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgb->pixels) +
            static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch));
        std::uint32_t* to = picture.pixels_.data() + static_cast<std::size_t>(y) * picture.width_;
        for (std::int32_t x = 0; x < picture.width_; ++x) to[x] = from[x] & 0xFFFFFFu;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    TakePixels(picture);
    return true;
}

}  // namespace lapinor::platform
