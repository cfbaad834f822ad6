// What the desktop's decoders make of the game's pictures, for the Windows build's decoders (WIC)
// to be measured against:
//   lapinor_picturereference <content game dir> <output dir>
// Writes <output dir>/pictures/<name>.raw for each picture: width and height (32 bits each,
// little-endian), then the pixels, 0x00RRGGBB, 32 bits each, row after row. Besides the game's
// own pictures (the levels' JPEGs, the skin's BMPs and grass) it writes, with the desktop's own
// libraries, the kinds of file a player may hand the game that the content lacks -- PNGs of every
// colour type, a CMYK JPEG as print software writes it, a palette BMP -- each beside its .raw.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Jpeg.h"
#include "platform/Png.h"

namespace {

namespace fs = std::filesystem;
using lapinor::platform::Image;
using lapinor::platform::PictureRead;

void PutWord(std::ofstream& out, std::uint32_t value) {
    const char bytes[] = {static_cast<char>(value), static_cast<char>(value >> 8),
                          static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

bool WriteRaw(const fs::path& path, const Image& image) {
    std::ofstream out(path, std::ios::binary);
    PutWord(out, static_cast<std::uint32_t>(image.Width()));
    PutWord(out, static_cast<std::uint32_t>(image.Height()));
    const std::size_t count = static_cast<std::size_t>(image.Width()) * image.Height();
    for (std::size_t i = 0; i < count; ++i) PutWord(out, image.Pixels()[i]);
    return static_cast<bool>(out);
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool DecodeJpegFile(const fs::path& path, Image& image) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const PictureRead read = lapinor::platform::DecodeJpeg(file, image);
    std::fclose(file);
    return read.outcome == PictureRead::Outcome::loaded;
}

bool DecodePngFile(const fs::path& path, Image& image) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const PictureRead read = lapinor::platform::DecodePng(file, image);
    std::fclose(file);
    return read.outcome == PictureRead::Outcome::loaded;
}

// A picture with smooth ramps and sharp edges, so that every channel and both kinds of change
// are compared.
std::uint8_t Sample(int x, int y, int channel) {
    if (channel == 3) return static_cast<std::uint8_t>((x * 255) / 30);  // alpha, left to right
    const int ramp = (x * 7 + y * 13 + channel * 60) & 0xFF;
    return static_cast<std::uint8_t>(((x / 8 + y / 8) % 2 == 0) ? ramp : 255 - ramp);
}

struct PngKind {
    const char* name;
    int colourType;
    int depth;
    bool interlaced;
    bool transparentPalette;
};

constexpr PngKind kPngKinds[] = {
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
    {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, false},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
    {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false, false},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, false},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4, false, false},
    {"greyalpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
    {"palette4trns", PNG_COLOR_TYPE_PALETTE, 4, false, true},
    {"rgb8interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
    {"palette2interlaced", PNG_COLOR_TYPE_PALETTE, 2, true, false},
};

// Writes one PNG of `kind` with libpng, 31 x 23 pixels (odd sizes, so that every interlacing pass
// and every packed row ends part-way through a byte).
bool WritePng(const fs::path& path, const PngKind& kind) {
    constexpr int kWidth = 31, kHeight = 23;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, kind.depth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int levels = 1 << kind.depth;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(static_cast<std::size_t>(levels));
        std::vector<png_byte> alpha(static_cast<std::size_t>(levels));
        for (int i = 0; i < levels; ++i) {
            palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                          static_cast<png_byte>(i * 91)};
            alpha[i] = static_cast<png_byte>(i * 255 / (levels - 1));
        }
        png_set_PLTE(png, info, palette.data(), levels);
        if (kind.transparentPalette) png_set_tRNS(png, info, alpha.data(), levels, nullptr);
    }
    png_write_info(png, info);
    const int channels = kind.colourType == PNG_COLOR_TYPE_RGB          ? 3
                         : kind.colourType == PNG_COLOR_TYPE_RGBA       ? 4
                         : kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
    const int bytesPerSample = kind.depth == 16 ? 2 : 1;
    std::vector<std::vector<png_byte>> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        std::vector<png_byte>& row = rows[y];
        if (kind.depth < 8) {
            row.assign(static_cast<std::size_t>((kWidth * kind.depth + 7) / 8), 0);
            for (int x = 0; x < kWidth; ++x) {
                const int value = (x + y * 3) % levels;
                const int bit = x * kind.depth;
                row[bit / 8] |= static_cast<png_byte>(value << (8 - kind.depth - bit % 8));
            }
            continue;
        }
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                const bool isAlpha = (channels == 4 && c == 3) || (channels == 2 && c == 1);
                std::uint8_t value = Sample(x, y, isAlpha ? 3 : c);
                if (kind.colourType == PNG_COLOR_TYPE_PALETTE)
                    value = static_cast<std::uint8_t>((x + y * 5) % levels);
                row.push_back(value);
                // The low byte differs from the high, so that how 16 bits become 8 shows.
                if (bytesPerSample == 2) row.push_back(static_cast<png_byte>(value ^ 0x5A));
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// A CMYK JPEG as Photoshop writes one: inverted inks and Adobe's marker, which libjpeg writes for
// a CMYK picture.
bool WriteCmykJpeg(const fs::path& path) {
    constexpr int kWidth = 40, kHeight = 24;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(kWidth * 4);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < kWidth; ++x) {
            // Four bands of ink, each fading in, inverted as Adobe stores them.
            for (int c = 0; c < 4; ++c) {
                const int ink = (x / 10 == c) ? 255 - y * 8 : (x + y + c * 40) % 96;
                row[x * 4 + c] = static_cast<JSAMPLE>(255 - ink);
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

void PutLittle(std::string& bytes, std::uint32_t value, int length) {
    for (int i = 0; i < length; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// An 8-bit palette BMP, stored bottom up, 13 pixels wide so that each row is padded.
std::string PaletteBmp() {
    constexpr int kWidth = 13, kHeight = 7, kStride = 16, kColours = 16;
    std::string bytes = "BM";
    const std::uint32_t offset = 14 + 40 + kColours * 4;
    PutLittle(bytes, offset + kStride * kHeight, 4);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, offset, 4);
    for (std::uint32_t value : {40u, std::uint32_t{kWidth}, std::uint32_t{kHeight}}) {
        PutLittle(bytes, value, 4);
    }
    PutLittle(bytes, 1, 2);  // planes
    PutLittle(bytes, 8, 2);  // bits per pixel
    for (std::uint32_t value :
         {0u, std::uint32_t{kStride * kHeight}, 2835u, 2835u, std::uint32_t{kColours}, 0u}) {
        PutLittle(bytes, value, 4);
    }
    for (int i = 0; i < kColours; ++i)
        PutLittle(bytes, (i * 16u) << 16 | (255u - i * 9) << 8 | i * 5, 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kStride; ++x)
            bytes.push_back(static_cast<char>(x < kWidth ? (x + y) % kColours : 0));
    }
    return bytes;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "lapinor_picturereference: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: lapinor_picturereference <game dir> <output dir>");
    const fs::path game = argv[1];
    const fs::path out = fs::path(argv[2]) / "pictures";
    std::error_code error;
    fs::create_directories(out, error);
    if (error) return Fail("cannot make " + out.string());

    std::vector<std::pair<std::string, fs::path>> jpegs;
    for (const auto& entry : fs::directory_iterator(game / "levels")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("lev") && name.ends_with(".res"))
            jpegs.emplace_back(name, entry.path());
    }
    jpegs.emplace_back("grass.jpg", game / "skins" / "default" / "grass.jpg");
    for (const auto& [name, path] : jpegs) {
        Image image;
        if (!DecodeJpegFile(path, image)) return Fail("cannot decode " + path.string());
        if (!WriteRaw(out / (name + ".raw"), image)) return Fail("cannot write " + name);
    }

    for (const auto& entry : fs::directory_iterator(game / "skins" / "default")) {
        if (entry.path().extension() != ".bmp") continue;
        Image image;
        if (!image.LoadBmp(entry.path().string()))
            return Fail("cannot load " + entry.path().string());
        if (!WriteRaw(out / (entry.path().filename().string() + ".raw"), image)) {
            return Fail("cannot write " + entry.path().string());
        }
    }

    // The kinds a player may bring that the content lacks: each file, then its decoding.
    for (const PngKind& kind : kPngKinds) {
        const fs::path path = out / (std::string(kind.name) + ".png");
        Image image;
        if (!WritePng(path, kind) || !DecodePngFile(path, image) ||
            !WriteRaw(out / (path.filename().string() + ".raw"), image)) {
            return Fail(std::string("cannot make ") + kind.name);
        }
    }
    {
        const fs::path path = out / "cmyk.jpg";
        Image image;
        if (!WriteCmykJpeg(path) || !DecodeJpegFile(path, image) ||
            !WriteRaw(out / "cmyk.jpg.raw", image)) {
            return Fail("cannot make cmyk.jpg");
        }
    }
    {
        const fs::path path = out / "palette8.bmp";
        Image image;
        if (!WriteBytes(path, PaletteBmp()) || !image.LoadBmp(path.string()) ||
            !WriteRaw(out / "palette8.bmp.raw", image)) {
            return Fail("cannot make palette8.bmp");
        }
    }
    return 0;
}
