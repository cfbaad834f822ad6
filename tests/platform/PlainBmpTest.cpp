// The page reads plain BMPs itself: every one must come out as the desktop's decoder reads it.
#include "platform/PlainBmp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/GameFolder.h"

namespace lapinor::platform {
namespace {

// Appends the lowest `size` bytes of the value, lowest first: 54 with size 4 becomes 36 00 00 00
// in hex. `size` may be at most 4, as a shift by 32 bits or more is undefined.
void PutLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// The defaults describe a picture the plain reader accepts, so a test names just the fields in
// which its case departs from that.
struct BmpShape {
    std::int32_t width = 5;
    std::int32_t height = 3;  // negative: rows top down
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t infoSize = 40;  // 124 for the newest header
};

// A BMP of `shape` filled with noise (one of many, by number), each row padded to four bytes.
std::string NoiseBmp(const BmpShape& shape, std::uint32_t noise) {
    // Rounds up to a multiple of four: 5 pixels of 24 bits take 15 bytes and are stored in 16,
    // while 4 pixels take 12 and need no padding.
    const std::uint32_t rowBytes =
        (static_cast<std::uint32_t>(shape.width) * shape.bits / 8 + 3) & ~3u;
    const std::uint32_t rows = static_cast<std::uint32_t>(std::abs(shape.height));
    // The file header takes 14 bytes, so pixels start at 54 after a 40-byte info header and at 138
    // after a 124-byte one.
    const std::uint32_t pixelsAt = 14 + shape.infoSize;
    std::string bytes = "BM";
    PutLittle(bytes, pixelsAt + rowBytes * rows, 4);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, pixelsAt, 4);
    PutLittle(bytes, shape.infoSize, 4);
    PutLittle(bytes, static_cast<std::uint32_t>(shape.width), 4);
    // The cast keeps the bits of a negative height, so -5 is written as FB FF FF FF, which marks
    // rows stored top down.
    PutLittle(bytes, static_cast<std::uint32_t>(shape.height), 4);
    PutLittle(bytes, 1, 2);
    PutLittle(bytes, shape.bits, 2);
    PutLittle(bytes, shape.compression, 4);
    PutLittle(bytes, rowBytes * rows, 4);
    // 38 bytes are written so far, so this adds 16 zeros for a 40-byte info header and 100 for a
    // 124-byte one.
    bytes.resize(pixelsAt, '\0');  // resolution, palette size and the newer headers' fields
    // The standard fixes this generator's sequence, so the same noise number gives the same bytes
    // on each run and a failure can be repeated.
    std::mt19937 random(noise);
    for (std::uint32_t i = 0; i < rowBytes * rows; ++i)
        bytes.push_back(static_cast<char>(random()));
    return bytes;
}

// What the desktop's decoder makes of the bytes: the image, or an empty one when it refuses them.
Image DesktopDecode(const std::string& bytes) {
    // The decoder reads from a path, so the bytes go through a file in a temporary game folder
    // first.
    testing::GameFolder folder;
    folder.Write("picture.bmp", bytes);
    Image image;
    if (!image.LoadBmp((folder.Path() / "picture.bmp").string())) return Image{};
    return image;
}

// The sizes are compared first because the loop indexes both images by the plain one's size. A
// failed ASSERT leaves this helper only, and the calling test goes on.
void ExpectSamePixels(const Image& plain, const Image& desktop) {
    ASSERT_EQ(plain.Width(), desktop.Width());
    ASSERT_EQ(plain.Height(), desktop.Height());
    const std::size_t count = static_cast<std::size_t>(plain.Width()) * plain.Height();
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(plain.Pixels()[i], desktop.Pixels()[i])
            << i % plain.Width() << "," << i / plain.Width();
    }
}

TEST(PlainBmp, TheGamesSkinAndIconReadAsTheDesktopReadsThem) {
    const std::filesystem::path game = LAPINOR_GAME_DIR;
    std::vector<std::filesystem::path> files = {game / "system/icon.bmp"};
    for (const auto& entry : std::filesystem::directory_iterator(game / "skins/default")) {
        if (entry.path().extension() == ".bmp") files.push_back(entry.path());
    }
    int read = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Image plain;
        ASSERT_EQ(DecodePlainBmp(bytes, plain), PlainBmp::loaded);
        ExpectSamePixels(plain, DesktopDecode(bytes));
        ++read;
    }
    // The icon and 24 skin bitmaps. The count keeps the test from passing on an empty folder, and
    // it has to change whenever a bitmap is added to the skin or removed.
    EXPECT_EQ(read, 25);
}

TEST(PlainBmp, EveryRowLayoutReadsAsTheDesktopReadsIt) {
    // The widths cover every amount of row padding: 1 needs one byte, 2 needs two, 3 and 7 need
    // three, 4 needs none and 33 needs one. The negative height covers rows stored top down.
    const BmpShape shapes[] = {
        {.width = 1, .height = 1},  {.width = 2, .height = 4},
        {.width = 3, .height = 2},  {.width = 4, .height = 3},
        {.width = 7, .height = -5}, {.width = 33, .height = 9, .infoSize = 124},
    };
    std::uint32_t noise = 1;
    for (const BmpShape& shape : shapes) {
        SCOPED_TRACE(::testing::Message() << shape.width << " x " << shape.height);
        const std::string bytes = NoiseBmp(shape, noise++);
        Image plain;
        ASSERT_EQ(DecodePlainBmp(bytes, plain), PlainBmp::loaded);
        ExpectSamePixels(plain, DesktopDecode(bytes));
    }
}

TEST(PlainBmp, OtherKindsAreLeftAndCutRowsFailAsOnTheDesktop) {
    Image untouched;
    untouched.Allocate(2, 2);
    const BmpShape others[] = {
        {.bits = 32}, {.bits = 8}, {.bits = 8, .compression = 1}, {.infoSize = 12}};
    for (const BmpShape& shape : others) {
        SCOPED_TRACE(::testing::Message()
                     << shape.bits << " bits, compression " << shape.compression);
        Image image = untouched;
        // The 2 x 2 image passed in must keep its size, so a caller can hand the same image to
        // another decoder.
        EXPECT_EQ(DecodePlainBmp(NoiseBmp(shape, 5), image), PlainBmp::notPlain);
        EXPECT_EQ(image.Width(), 2);
    }
    // Rows cut short: the desktop refuses the picture, and so does the plain reader.
    const std::string whole = NoiseBmp({.width = 8, .height = 8}, 9);
    // The whole file is 54 header bytes and 8 rows of 24, 246 in all. The cuts leave 245 bytes
    // (one short), 216 (more than a row short) and 60 (six bytes of pixels).
    for (const std::size_t keep : {whole.size() - 1, whole.size() - 30, std::size_t{60}}) {
        SCOPED_TRACE(keep);
        const std::string cut = whole.substr(0, keep);
        Image image = untouched;
        EXPECT_EQ(DecodePlainBmp(cut, image), PlainBmp::failed);
        EXPECT_EQ(image.Width(), 2);
        EXPECT_TRUE(DesktopDecode(cut).Empty());
    }
    Image image;
    // A width of zero in an otherwise plain header counts as failed, not as another kind of BMP.
    EXPECT_EQ(DecodePlainBmp(NoiseBmp({.width = 0}, 3), image), PlainBmp::failed);
}

}  // namespace
}  // namespace lapinor::platform
