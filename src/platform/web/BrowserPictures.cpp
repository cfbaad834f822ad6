// The browser decodes pictures itself: JPEG, PNG and BMP through createImageBitmap, each file's
// header read first so that only a picture within the budget is ever handed over. Decoding there
// is asynchronous; the game waits for it as it waits for libjpeg on the desktop.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Jpeg.h"
#include "platform/PictureHeader.h"
#include "platform/PlainBmp.h"
#include "platform/Png.h"

namespace lapinor::platform {
namespace {

// A picture file larger than this is no picture the game would show: a camera's photo at the
// budget's size is a fraction of it.
constexpr std::size_t kLargestPictureFile = 64 << 20;

// Decodes the bytes into `out` (width x height pixels, 0xAARRGGBB, each laid on black when
// `onBlack`), scaled to `toWidth` x `toHeight` when those differ from the picture's own size.
// 0 when the browser cannot decode them or has no decoder (node), or the picture is not the size
// its header claims.
// clang-format off
EM_ASYNC_JS(int, lapinor_decode_picture, (const unsigned char* bytes, int length, int width,
                                          int height, int toWidth, int toHeight,
                                          std::uint32_t* out), {
    if (typeof createImageBitmap !== 'function' || typeof OffscreenCanvas !== 'function') return 0;
    try {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + length)]);
        const options = {colorSpaceConversion: 'none', imageOrientation: 'from-image'};
        // The orientation is the game's to apply, as on the desktop.
        options.imageOrientation = 'none';
        if (toWidth !== width || toHeight !== height) {
            options.resizeWidth = toWidth;
            options.resizeHeight = toHeight;
            options.resizeQuality = 'high';
        }
        const bitmap = await createImageBitmap(blob, options);
        const ok = bitmap.width === toWidth && bitmap.height === toHeight;
        if (!ok) { bitmap.close(); return 0; }
        const canvas = new OffscreenCanvas(toWidth, toHeight);
        const context = canvas.getContext('2d', {alpha: false});
        context.fillStyle = '#000';
        context.fillRect(0, 0, toWidth, toHeight);
        context.drawImage(bitmap, 0, 0);
        bitmap.close();
        const rgba = context.getImageData(0, 0, toWidth, toHeight).data;
        const pixels = HEAPU32.subarray(out >> 2, (out >> 2) + toWidth * toHeight);
        for (let i = 0, j = 0; i < pixels.length; ++i, j += 4) {
            pixels[i] = (rgba[j] << 16 | rgba[j + 1] << 8 | rgba[j + 2]) >>> 0;
        }
        return 1;
    } catch (e) {
        return 0;
    }
});

// Encodes `width` x `height` pixels (0x00RRGGBB) as a JPEG at `quality` (0 to 1); the bytes are
// kept on the page until taken with lapinor_take_encoded. Their count, or 0.
EM_ASYNC_JS(int, lapinor_encode_jpeg, (const std::uint32_t* pixels, int width, int height,
                                       double quality), {
    if (typeof OffscreenCanvas !== 'function') return 0;
    try {
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext('2d');
        const image = context.createImageData(width, height);
        const from = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
        for (let i = 0, j = 0; i < from.length; ++i, j += 4) {
            image.data[j] = from[i] >>> 16 & 0xFF;
            image.data[j + 1] = from[i] >>> 8 & 0xFF;
            image.data[j + 2] = from[i] & 0xFF;
            image.data[j + 3] = 0xFF;
        }
        context.putImageData(image, 0, 0);
        const blob = await canvas.convertToBlob({type: 'image/jpeg', quality: quality});
        Module.lapinorEncoded = new Uint8Array(await blob.arrayBuffer());
        return Module.lapinorEncoded.length;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, lapinor_take_encoded, (unsigned char* into), {
    HEAPU8.set(Module.lapinorEncoded, into);
    Module.lapinorEncoded = null;
});
// clang-format on

// The smallest size, in the picture's own proportions and no larger than it, that still covers
// `atLeast` once turned upright: a camera's photo made into a level costs a fraction of itself.
Size CoveringSize(const PictureHeader& header, Size atLeast) {
    const Size own{static_cast<std::int32_t>(header.width),
                   static_cast<std::int32_t>(header.height)};
    if (atLeast.width <= 0 || atLeast.height <= 0) return own;
    const bool quarterTurn = header.orientation >= 5;
    const double wantWidth = quarterTurn ? atLeast.height : atLeast.width;
    const double wantHeight = quarterTurn ? atLeast.width : atLeast.height;
    const double scale = std::max(wantWidth / own.width, wantHeight / own.height);
    if (scale >= 1) return own;
    // Eighths, as the desktop's decoder scales, so both make the same size.
    for (std::int32_t eighths = 1; eighths < 8; ++eighths) {
        const auto width = static_cast<std::int32_t>((std::int64_t{own.width} * eighths + 7) / 8);
        const auto height = static_cast<std::int32_t>((std::int64_t{own.height} * eighths + 7) / 8);
        if (width >= wantWidth && height >= wantHeight) return {width, height};
    }
    return own;
}

PictureRead Decode(std::FILE* file, PictureHeader::Kind kind, Image& image, Size atLeast,
                   const PictureBudget& budget) {
    PictureRead read;
    std::string bytes;
    if (!ReadWhole(file, kLargestPictureFile, bytes)) return read;
    PictureHeader header;
    const bool headerRead = ReadPictureHeader(bytes, header);
    if (header.kind != kind) return read;
    if (!headerRead) return read;
    read.width = header.width;
    read.height = header.height;
    read.orientation = header.orientation;
    if (!budget.Allows(header.width, header.height)) {
        read.outcome = PictureRead::Outcome::tooLarge;
        return read;
    }
    if (kind == PictureHeader::Kind::bmp) {
        // The game's own skin and icon are plain BMPs, read here without a trip to the browser
        // each: two dozen of them before the first frame.
        const PlainBmp plain = DecodePlainBmp(bytes, image);
        if (plain != PlainBmp::notPlain) {
            if (plain == PlainBmp::loaded) read.outcome = PictureRead::Outcome::loaded;
            return read;
        }
    }
    const Size size = CoveringSize(header, atLeast);
    Image decoded;
    if (!decoded.Allocate(size.width, size.height)) return read;
    if (!lapinor_decode_picture(reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()), static_cast<int>(header.width),
                                static_cast<int>(header.height), size.width, size.height,
                                decoded.Pixels())) {
        return read;
    }
    image.TakePixels(decoded);
    read.outcome = PictureRead::Outcome::loaded;
    return read;
}

}  // namespace

PictureRead DecodeJpeg(std::FILE* file, Image& image, Size atLeast, const PictureBudget& budget) {
    return Decode(file, PictureHeader::Kind::jpeg, image, atLeast, budget);
}

PictureRead DecodePng(std::FILE* file, Image& image) {
    return Decode(file, PictureHeader::Kind::png, image, {}, kPictureBudget);
}

bool LoadJpeg(const std::string& path, Image& image, const PictureBudget& budget) {
    std::FILE* file = InputFile::Open(path).ReleaseAsStream();
    if (file == nullptr) return false;
    const bool loaded = Decode(file, PictureHeader::Kind::jpeg, image, {}, budget).outcome ==
                        PictureRead::Outcome::loaded;
    std::fclose(file);
    return loaded;
}

bool Image::LoadBmp(const std::string& path, const PictureBudget& budget) {
    std::FILE* file = InputFile::Open(path).ReleaseAsStream();
    if (file == nullptr) return false;
    const bool loaded = Decode(file, PictureHeader::Kind::bmp, *this, {}, budget).outcome ==
                        PictureRead::Outcome::loaded;
    std::fclose(file);
    return loaded;
}

bool EncodeJpeg(const Image& image, int quality, std::string& bytes) {
    if (image.Empty()) return false;
    const int length =
        lapinor_encode_jpeg(image.Pixels(), image.Width(), image.Height(), quality / 100.0);
    if (length <= 0) return false;
    bytes.resize(static_cast<std::size_t>(length));
    lapinor_take_encoded(reinterpret_cast<unsigned char*>(bytes.data()));
    return true;
}

}  // namespace lapinor::platform
