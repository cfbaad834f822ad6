// A player's own picture may be any JPEG or PNG a camera, a phone or an editor wrote, or something
// else under a picture's name: each is read, or refused with the reason, leaving the image alone.
#include "platform/PictureFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "platform/Jpeg.h"
#include "platform/Orientation.h"
#include "support/Pictures.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using platform::PictureRead;
using Outcome = platform::PictureRead::Outcome;
using testing::ExifOrientation;
using testing::GameFolder;
using testing::JpegBytes;
using testing::Near;
using testing::PngBytes;
using testing::PngKind;

constexpr Colour kPeach = 0x80B0F0;

Colour Peach(std::int32_t, std::int32_t) {
    return kPeach;
}

TEST(PictureFile, ReadsJpegsAndPngsOfEveryKind) {
    struct Case {
        const char* what;
        std::string bytes;
        Colour left, right;
    };
    const auto halfOnTheRight = [](std::int32_t x, std::int32_t) { return x < 35 ? 255 : 128; };
    const Case cases[] = {
        {"JPEG", JpegBytes(70, 50, Peach), kPeach, kPeach},
        {"8-bit RGB PNG", PngBytes(70, 50, PngKind::rgb, 8, Peach), kPeach, kPeach},
        // Without a word on its gamma, a 16-bit picture is taken as sRGB, as editors write it.
        {"16-bit RGB PNG", PngBytes(70, 50, PngKind::rgb, 16, Peach), kPeach, kPeach},
        {"16-bit RGBA PNG", PngBytes(70, 50, PngKind::rgba, 16, Peach, halfOnTheRight), kPeach,
         0x405878},
        {"grey PNG", PngBytes(70, 50, PngKind::grey, 8, Peach), 0xF0F0F0, 0xF0F0F0},
        // Half transparent on the right: laid on black, as a browser shows it.
        {"RGBA PNG", PngBytes(70, 50, PngKind::rgba, 8, Peach, halfOnTheRight), kPeach, 0x405878},
    };
    GameFolder folder;
    for (const Case& c : cases) {
        folder.Write("picture", c.bytes);
        platform::Image image;
        const PictureRead read = platform::ReadPictureFile("picture", image);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read.outcome, Outcome::loaded);
        EXPECT_EQ(read.width, 70);
        EXPECT_EQ(read.height, 50);
        ASSERT_EQ(image.Width(), 70);
        ASSERT_EQ(image.Height(), 50);
        EXPECT_TRUE(Near(image.PixelAt(0, 0), c.left, 3));
        EXPECT_TRUE(Near(image.PixelAt(69, 49), c.right, 3));
    }
}

TEST(PictureFile, SaysWhyAFileIsNoPictureAndLeavesTheImageAlone) {
    GameFolder folder;
    const std::string png = PngBytes(70, 50, PngKind::rgb, 8, Peach);
    std::string damaged = png;
    damaged[damaged.size() - 20] ^= 0x5A;  // inside the picture's data, against its checksum
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: nothing there at all
        Outcome outcome;
        std::int64_t width, height;
    };
    const Case cases[] = {
        {"nothing there", std::nullopt, Outcome::missing, 0, 0},
        {"text", "a photo of the sea, I promise\n", Outcome::foreign, 0, 0},
        {"empty file", "", Outcome::foreign, 0, 0},
        {"BMP", "BM\x36\x00\x00\x00", Outcome::foreign, 0, 0},
        {"JPEG cut in half", JpegBytes(300, 200, Peach).substr(0, 1500), Outcome::broken, 300, 200},
        {"JPEG claiming 60000 x 60000", testing::JpegClaiming(60000, 60000), Outcome::tooLarge,
         60000, 60000},
        {"PNG cut in half", png.substr(0, png.size() / 2), Outcome::broken, 70, 50},
        {"PNG with damaged data", damaged, Outcome::broken, 70, 50},
        {"PNG claiming 100000 x 100000", testing::PngClaiming(100000, 100000), Outcome::tooLarge,
         100000, 100000},
        {"PNG claiming 8193 x 1", testing::PngClaiming(8193, 1), Outcome::tooLarge, 8193, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("picture");
        if (c.bytes) folder.Write("picture", *c.bytes);
        platform::Image image;
        image.SetSize(3, 2);
        image.SetPixel(2, 1, kPeach);
        const PictureRead read = platform::ReadPictureFile("picture", image);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read.outcome, c.outcome);
        if (c.width != 0) {
            EXPECT_EQ(read.width, c.width);
            EXPECT_EQ(read.height, c.height);
        }
        EXPECT_EQ(image.Width(), 3);
        EXPECT_EQ(image.PixelAt(2, 1), kPeach);
    }

    // What is not a regular file is not opened at all: a FIFO would hold the reader forever.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    std::filesystem::create_directory("folder");
    platform::Image image;
    for (const char* path : {"fifo", "folder"}) {
        const PictureRead read = platform::ReadPictureFile(path, image);
        EXPECT_EQ(read.outcome, Outcome::unreadable) << path;
        EXPECT_FALSE(read.reason.empty()) << path;
    }
}

// Print software and ImageMagick write JPEGs in inks; each way of storing them comes out in the
// colour the inks make on paper, as a level and as a player's picture.
TEST(PictureFile, JpegsInPrintInksComeOutInTheirColours) {
    // Some cyan, more magenta, much yellow and a quarter black: an ochre.
    constexpr std::array<std::uint8_t, 4> kInks = {0x10, 0x60, 0xC0, 0x40};
    constexpr Colour kOchre = 0x2F77B3;
    using testing::InkStore;
    GameFolder folder;
    for (InkStore store : {InkStore::plain, InkStore::adobe, InkStore::adobeYcck}) {
        folder.Write("inks.jpg", testing::CmykJpegBytes(64, 48, kInks, store));
        platform::Image level, own;
        SCOPED_TRACE(static_cast<int>(store));
        ASSERT_TRUE(platform::LoadJpeg("inks.jpg", level));
        ASSERT_EQ(platform::ReadPictureFile("inks.jpg", own).outcome, Outcome::loaded);
        for (const platform::Image* image : {&level, &own}) {
            ASSERT_EQ(image->Width(), 64);
            EXPECT_TRUE(Near(image->PixelAt(0, 0), kOchre, 4)) << std::hex << image->PixelAt(0, 0);
            EXPECT_TRUE(Near(image->PixelAt(63, 47), kOchre, 4));
        }
    }
}

std::int32_t OrientationOf(const std::string& tiff) {
    return platform::ExifOrientation(reinterpret_cast<const unsigned char*>(tiff.data()),
                                     tiff.size());
}

TEST(Orientation, ExifSaysHowTheCameraWasHeldAndNothingElseIsBelieved) {
    for (std::uint16_t value = 1; value <= 8; ++value) {
        EXPECT_EQ(OrientationOf(ExifOrientation(value, false)), value);
        EXPECT_EQ(OrientationOf(ExifOrientation(value, true)), value);
    }
    const std::string good = ExifOrientation(6, true);
    std::string farDirectory = good;
    farDirectory[7] = '\x7F';
    for (const std::string& tiff :
         {ExifOrientation(9, true), ExifOrientation(0, true), ExifOrientation(6, true, 4),
          good.substr(0, 20), good.substr(0, 7), farDirectory, "XX" + good.substr(2),
          std::string()}) {
        EXPECT_EQ(OrientationOf(tiff), 1) << tiff.size();
    }

    // Read from a JPEG as a phone writes it.
    GameFolder folder;
    folder.Write("phone.jpg", JpegBytes(80, 60, Peach, ExifOrientation(6)));
    platform::Image image;
    EXPECT_EQ(platform::ReadPictureFile("phone.jpg", image).orientation, 6);
}

TEST(Orientation, EachOfTheEightWaysPutsTheCornersRight) {
    // A 3 x 2 picture with every pixel different: a b c / d e f.
    platform::Image stored;
    stored.SetSize(3, 2);
    for (std::uint32_t i = 0; i < 6; ++i) stored.Pixels()[i] = 'a' + i;
    struct Case {
        std::int32_t orientation;
        const char* upright;  // rows after one another
        std::int32_t width;
    };
    const Case cases[] = {
        {1, "abcdef", 3}, {2, "cbafed", 3}, {3, "fedcba", 3}, {4, "defabc", 3},
        {5, "adbecf", 2}, {6, "daebfc", 2}, {7, "fcebda", 2}, {8, "cfbead", 2},
    };
    for (const Case& c : cases) {
        platform::Image upright;
        platform::TurnUpright(stored, c.orientation, upright);
        ASSERT_EQ(upright.Width(), c.width) << c.orientation;
        std::string rows;
        for (std::int32_t i = 0; i < 6; ++i) rows += static_cast<char>(upright.Pixels()[i]);
        EXPECT_EQ(rows, c.upright) << c.orientation;
    }
}

}  // namespace
}  // namespace lapinor
