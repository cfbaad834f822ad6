// What a picture's header says is all a decoder that cannot stop at the header (the browser's) is
// judged by before it is handed the picture: the size must be the one the file claims, whatever
// markers come first, and anything cut short or foreign says nothing.
#include "platform/PictureHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/Pictures.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using platform::PictureHeader;
using Kind = platform::PictureHeader::Kind;

Colour Grey(std::int32_t, std::int32_t) {
    return 0x808080;
}

std::string BmpBytes(std::int32_t width, std::int32_t height) {
    testing::GameFolder folder;
    testing::WriteBmp("tile.bmp", width, height, Grey);
    std::ifstream file("tile.bmp", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(PictureHeader, TheSizeAndTurnAreThoseTheFileClaims) {
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
        std::int64_t width, height;
        std::int32_t orientation;
    };
    const std::string stillJpeg = testing::JpegBytes(30, 20, Grey);
    const Case cases[] = {
        {"a JPEG", stillJpeg, Kind::jpeg, 30, 20, 1},
        {"a phone's photo on its side",
         testing::JpegBytes(30, 20, Grey, testing::ExifOrientation(6)), Kind::jpeg, 30, 20, 6},
        {"a JPEG claiming a vast size", testing::JpegClaiming(60000, 50000), Kind::jpeg, 60000,
         50000, 1},
        {"a PNG claiming a vast size", testing::PngClaiming(100000, 3), Kind::png, 100000, 3, 1},
        {"a BMP", BmpBytes(26, 25), Kind::bmp, 26, 25, 1},
    };
    for (const Case& c : cases) {
        PictureHeader header;
        ASSERT_TRUE(platform::ReadPictureHeader(c.bytes, header)) << c.what;
        EXPECT_EQ(header.kind, c.kind) << c.what;
        EXPECT_EQ(header.width, c.width) << c.what;
        EXPECT_EQ(header.height, c.height) << c.what;
        EXPECT_EQ(header.orientation, c.orientation) << c.what;
    }
}

TEST(PictureHeader, ACutOrForeignFileSaysNothing) {
    const std::string jpeg = testing::JpegBytes(30, 20, Grey);
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    const std::string cases[] = {
        "",
        "just some text, not a picture",
        jpeg.substr(0, frame + 6),  // cut inside the frame header
        testing::PngClaiming(40, 30).substr(0, 20),
        BmpBytes(26, 25).substr(0, 20),
    };
    for (const std::string& bytes : cases) {
        PictureHeader header;
        EXPECT_FALSE(platform::ReadPictureHeader(bytes, header)) << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace lapinor
