// Pictures are what players download and share: a small file can claim a vast picture, end early
// or hold stray bytes, and none of that may take the game's memory or throw a good picture away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/LevelSet.h"
#include "platform/Image.h"
#include "platform/Jpeg.h"
#include "platform/PictureFile.h"
#include "render/Skin.h"
#include "render/SkinTiles.h"
#include "support/MemoryCap.h"
#include "support/Pictures.h"
#include "support/SkinFolder.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::GameFolder;
using testing::JpegClaiming;
using testing::Near;
using testing::RunWithMemoryCap;
using testing::TestGame;
using testing::WriteBmp;
using testing::WriteJpeg;

constexpr Colour kTeal = 0x208080;
constexpr std::int64_t kMegabyte = 1 << 20;

Colour Teal(std::int32_t, std::int32_t) {
    return kTeal;
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An 8-bit run-length BMP of a few hundred bytes claiming `width` x `height`: a grey palette and
// one "end of picture" code.
std::string RleBmpClaiming(std::int32_t width, std::int32_t height) {
    std::string bytes(54 + 1024, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(10, 54 + 1024);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 8;
    bytes[30] = 1;  // run-length coded, 8 bits a pixel
    put32(46, 256);
    for (std::uint32_t i = 0; i < 256; ++i) put32(54 + 4 * i, i * 0x010101u);
    bytes += std::string("\x00\x01", 2);
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    put32(34, 2);
    return bytes;
}

// A picture the loader refuses leaves the image exactly as it was.
void ExpectRefusedAndUntouched(bool loaded, const platform::Image& image, const char* what) {
    EXPECT_FALSE(loaded) << what;
    EXPECT_EQ(image.Width(), 3) << what;
    EXPECT_EQ(image.Height(), 2) << what;
    EXPECT_EQ(image.PixelAt(2, 1), kTeal) << what;
}

platform::Image Before() {
    platform::Image image;
    image.SetSize(3, 2);
    image.SetPixel(2, 1, kTeal);
    return image;
}

TEST(HostilePictures, SizesBeyondTheBudgetAreRefusedBeforeAnythingIsAllocated) {
    GameFolder folder;
    struct Case {
        const char* what;
        std::string bytes;
        bool jpeg;
    };
    const Case cases[] = {
        {"small JPEG claiming 60000 x 60000", JpegClaiming(60000, 60000), true},
        {"2 KB start of a JPEG claiming 65500 x 65500", JpegClaiming(65500, 65500).substr(0, 2048),
         true},
        {"RLE BMP claiming 23200 x 23200", RleBmpClaiming(23200, 23200), false},
        {"RLE BMP claiming 1 x -2147483648", RleBmpClaiming(1, INT32_MIN), false},
        {"RLE BMP claiming 8193 x 1", RleBmpClaiming(8193, 1), false},
    };
    for (const Case& c : cases) {
        folder.Write("levels/hostile.res", c.bytes);
        platform::Image image = Before();
        const std::string path = (folder.Path() / "levels/hostile.res").string();
        const bool loaded = c.jpeg ? platform::LoadJpeg(path, image) : image.LoadBmp(path);
        ExpectRefusedAndUntouched(loaded, image, c.what);
    }
}

TEST(HostilePictures, RealPicturesAreTakenUpToTheBudgetAndNoFurther) {
    GameFolder folder;
    struct Case {
        std::int32_t width, height;
        bool jpeg, loads;
    };
    const Case cases[] = {
        {8192, 8, true, true},    {8193, 8, true, false},  {8, 8193, true, false},
        {8192, 8, false, true},   {8193, 8, false, false}, {8192, 4097, true, false},
        {4096, 8192, true, true},
    };
    for (const Case& c : cases) {
        const std::string path = (folder.Path() / "levels/big.res").string();
        if (c.jpeg) {
            WriteJpeg(path, c.width, c.height, Teal);
        } else {
            WriteBmp(path, c.width, c.height, Teal);
        }
        platform::Image image = Before();
        const bool loaded = c.jpeg ? platform::LoadJpeg(path, image) : image.LoadBmp(path);
        SCOPED_TRACE(::testing::Message()
                     << c.width << " x " << c.height << (c.jpeg ? " JPEG" : " BMP"));
        if (!c.loads) {
            ExpectRefusedAndUntouched(loaded, image, "beyond the budget");
            continue;
        }
        EXPECT_TRUE(loaded);
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        EXPECT_TRUE(Near(image.PixelAt(c.width - 1, c.height - 1), kTeal));
    }
}

// libjpeg warns about two stray bytes before a marker but decodes the whole picture; only a
// stream that ends early is broken.
TEST(HostilePictures, OnlyAnEarlyEndMakesAJpegBroken) {
    GameFolder folder;
    const auto path = folder.Path() / "levels/lev01.res";
    WriteJpeg(path.string(), 64, 48, Teal);
    std::string bytes = Slurp(path);
    const std::size_t scan = bytes.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);

    folder.Write("levels/lev01.res", bytes.substr(0, scan) + "ab" + bytes.substr(scan));
    platform::Image image = Before();
    EXPECT_TRUE(platform::LoadJpeg(path.string(), image));
    EXPECT_EQ(image.Width(), 64);
    EXPECT_TRUE(Near(image.PixelAt(63, 47), kTeal));

    folder.Write("levels/lev01.res", bytes.substr(0, bytes.size() / 2));
    image = Before();
    ExpectRefusedAndUntouched(platform::LoadJpeg(path.string(), image), image, "half a JPEG");
}

// A refused picture counts as a broken one, so the fallbacks that were there for broken files
// take over: the next level picture, the plain look, no window icon.
TEST(HostilePictures, ARefusedPictureFallsBackLikeABrokenOne) {
    TestGame game(5, false);
    testing::WriteSkin(game.folder.Path() / "skins/default");
    game.folder.Write("skins/default/grass.jpg", JpegClaiming(60000, 60000));
    game.folder.Write("system/icon.bmp", RleBmpClaiming(4000, 4000));
    game.folder.Write("levels/lev01.res", JpegClaiming(65500, 65500));
    WriteJpeg((game.folder.Path() / "levels/lev02.res").string(), 600, 400, Teal);
    game.Start();
    EXPECT_FALSE(game.app->skinLoaded);
    EXPECT_FALSE(game.app->settings.useSkin);
    EXPECT_TRUE(game.window.Icon().Empty());

    game.app->state.levelCount = 2;
    LoadLevelPicture(game.app->images.PictureImage, game.app->folders, "levels\\lev01.res",
                     game.app->state.levelCount);
    EXPECT_EQ(game.app->images.PictureImage.Width(), 600);
    EXPECT_TRUE(Near(game.app->images.PictureImage.PixelAt(599, 399), kTeal));
}

// Text in a PNG (a comment, a licence, an editor's XML) is packed, and a few kilobytes of text
// unpack to megabytes: a file of a megabyte could ask for gigabytes. The game shows no text, so
// none of it is ever unpacked or kept.
TEST(HostilePictures, TextInAPngCostsNoMemory) {
    // 300 chunks of 4 MB of text each, 1.2 GB once unpacked, in front of an 8 MB picture.
    const std::string packed = testing::Deflated(std::string(4 * kMegabyte, 'a'));
    struct Case {
        const char* what;
        std::string chunk;
    };
    const Case cases[] = {
        {"zTXt", testing::PngChunk("zTXt", std::string("Comment\0\0", 9) + packed)},
        {"compressed iTXt",
         testing::PngChunk("iTXt", std::string("XML:com.adobe.xmp\0\1\0\0\0", 22) + packed)},
    };
    GameFolder folder;
    const std::string picture = testing::PngBytes(2048, 1024, testing::PngKind::rgb, 8, Teal);
    for (const Case& c : cases) {
        std::string chunks;
        for (int i = 0; i < 300; ++i) chunks += c.chunk;
        folder.Write("bomb.png", testing::PngWithChunks(picture, chunks));
        const testing::CappedRun run = RunWithMemoryCap(64 * kMegabyte, [] {
            platform::Image image;
            const platform::PictureRead read = platform::ReadPictureFile("bomb.png", image);
            return read.outcome == platform::PictureRead::Outcome::loaded &&
                   image.PixelAt(2047, 1023) == kTeal;
        });
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(run.finished);
        EXPECT_TRUE(run.result);
        // The picture's own 8 MB and a little for the decoder.
        EXPECT_LT(run.peakGrowth, 16 * kMegabyte);
    }
}

// A tile is drawn as it is in a 25-pixel cell; 24 small files each claiming a picture of
// 5792 x 5792 (within what a level may be) would hold 3 GB and stall the window for half a
// minute. They are refused from their headers and the plain look takes over.
TEST(HostilePictures, ASkinOfVastTilesIsRefusedFromTheirHeaders) {
    TestGame game(5, false);
    testing::WriteSkin(game.folder.Path() / "skins/default");
    for (const char* tile : kSkinTileFiles) {
        game.folder.Write(std::string("skins/default/") + tile, RleBmpClaiming(5792, 5792));
    }
    const testing::CappedRun run = RunWithMemoryCap(512 * kMegabyte, [&] {
        game.Start();
        return !game.app->skinLoaded && !game.app->settings.useSkin;
    });
    EXPECT_TRUE(run.finished);
    EXPECT_TRUE(run.result);
    EXPECT_LT(run.peakGrowth, 32 * kMegabyte);
}

// Tiles and the grass are held to what they are drawn as, with room to spare for any skin a
// player makes: tiles up to 512 a side, grass up to 4096 a side and 16 megapixels.
TEST(HostilePictures, SkinPicturesAreHeldToTheirOwnSizes) {
    struct Case {
        const char* file;
        std::int32_t width, height;
        bool loads;
    };
    const Case cases[] = {
        {"head_u.bmp", 512, 300, true}, {"rabbit_red.bmp", 513, 1, false},
        {"tail_l.bmp", 1, 513, false},  {"grass.jpg", 4096, 16, true},
        {"grass.jpg", 4097, 16, false},
    };
    for (const Case& c : cases) {
        TestGame game(5, false);
        testing::WriteSkin(game.folder.Path() / "skins/default");
        const std::string path = (game.folder.Path() / "skins/default" / c.file).string();
        if (std::string(c.file) == "grass.jpg") {
            WriteJpeg(path, c.width, c.height, Teal);
        } else {
            WriteBmp(path, c.width, c.height, Teal);
        }
        game.Start();
        EXPECT_EQ(game.app->skinLoaded, c.loads) << c.file << " " << c.width << " x " << c.height;
    }
}

// A picture within the budget can still be more than the memory left. Its load then fails like
// a broken file's, and the fallbacks take over, where the game used to end on an exception.
TEST(HostilePictures, APictureBeyondTheMemoryLeftIsABrokenFile) {
    if (testing::kAddressSanitizer) GTEST_SKIP() << "allocations cannot fail under the sanitizer";
    GameFolder folder;
    folder.Write("levels/big.jpg", JpegClaiming(8192, 4096));
    folder.Write("levels/big.png", testing::PngClaiming(8192, 4096));
    folder.Write("levels/big.bmp", RleBmpClaiming(8192, 4096));
    using Outcome = platform::PictureRead::Outcome;
    struct Case {
        const char* what;
        std::int64_t cap;
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"level JPEG", 64 * kMegabyte,
         [] {
             platform::Image image = Before();
             return !platform::LoadJpeg("levels/big.jpg", image) && image.PixelAt(2, 1) == kTeal;
         }},
        {"player's JPEG", 64 * kMegabyte,
         [] {
             platform::Image image;
             return platform::ReadPictureFile("levels/big.jpg", image).outcome == Outcome::broken;
         }},
        {"player's PNG", 64 * kMegabyte,
         [] {
             platform::Image image;
             return platform::ReadPictureFile("levels/big.png", image).outcome == Outcome::broken;
         }},
        // Room for SDL's own two copies of the picture, not for the game's.
        {"BMP", 200 * kMegabyte,
         [] {
             platform::Image image = Before();
             return !image.LoadBmp("levels/big.bmp") && image.PixelAt(2, 1) == kTeal;
         }},
    };
    for (const Case& c : cases) {
        const testing::CappedRun run = RunWithMemoryCap(c.cap, c.refused);
        EXPECT_TRUE(run.finished) << c.what;
        EXPECT_TRUE(run.result) << c.what;
    }

    TestGame game(5, false);
    testing::WriteSkin(game.folder.Path() / "skins/default");
    game.folder.Write("skins/default/grass.jpg", JpegClaiming(4096, 4096));
    game.folder.Write("levels/lev01.res", JpegClaiming(8192, 4096));
    WriteJpeg((game.folder.Path() / "levels/lev02.res").string(), 600, 400, Teal);
    const testing::CappedRun run = RunWithMemoryCap(48 * kMegabyte, [&] {
        game.Start();
        game.app->state.levelCount = 2;
        LoadLevelPicture(game.app->images.PictureImage, game.app->folders, "levels\\lev01.res",
                         game.app->state.levelCount);
        return !game.app->skinLoaded &&
               Near(game.app->images.PictureImage.PixelAt(599, 399), kTeal);
    });
    EXPECT_TRUE(run.finished) << "the game with a skin and a level beyond the memory left";
    EXPECT_TRUE(run.result) << "the game with a skin and a level beyond the memory left";
}

}  // namespace
}  // namespace lapinor
