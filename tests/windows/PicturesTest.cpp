// Windows' pictures (WIC) against what the desktop's decoders made of the same files, and against
// the files a player might plant; and Windows' letters against the glyph atlas.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/AtlasFonts.h"
#include "platform/Files.h"
#include "platform/GlyphAtlas.h"
#include "platform/Image.h"
#include "platform/Jpeg.h"
#include "platform/Orientation.h"
#include "platform/PictureFile.h"
#include "platform/PictureHeader.h"
#include "platform/Png.h"
#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

namespace fs = std::filesystem;
using Outcome = PictureRead::Outcome;

// Ends in a slash, so file names are appended to it directly; kContentDir below has none, and its
// users start what they append with one.
const std::string kReferenceDir = std::string(LAPINOR_WINDOWS_REFERENCE_DIR) + "/pictures/";
const std::string kContentDir = LAPINOR_CONTENT_DIR;

// The path is UTF-8 and goes through Widen, since a narrow path would be taken in the system's
// code page. A file that does not open gives an empty string and no error, which is why the tests
// check the size of what they read before cutting it up.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(fs::path(Widen(path)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(fs::path(Widen(path)), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Narrow turns the system's folder into the UTF-8 that both the helpers here and the game's own
// file functions take. The same name gives the same path, so a later case written under it
// replaces the earlier one.
std::string TempPath(const std::string& name) {
    return Narrow(fs::temp_directory_path().wstring()) + "\\lapinor-pictures-" + name;
}

// What the desktop decoded: width, height, then 0x00RRGGBB pixels, little-endian.
Image ReadReference(const std::string& name) {
    // The name keeps its own extension: rgb8.png is looked up as rgb8.png.raw. A missing or
    // misshapen reference comes back as an image without a size set, which the callers' width and
    // height checks then report.
    const std::string bytes = ReadBytes(kReferenceDir + name + ".raw");
    Image image;
    auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        // Goes from the highest byte down to the lowest, so 58 02 00 00 becomes 0x258, which is
        // 600. Without the cast a byte such as 0xFF could be widened as -1 and set all the bits
        // above it.
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    // Must come before the two reads below, as word does not check its position against the
    // length.
    if (bytes.size() < 8) return image;
    const auto width = static_cast<std::int32_t>(word(0));
    const auto height = static_cast<std::int32_t>(word(4));
    // The length has to match exactly: 600 x 400 needs 8 + 960000 bytes. Starting the product from
    // a size_t keeps it out of 32-bit signed arithmetic, and the check is what keeps the loop
    // below inside the bytes.
    if (bytes.size() != 8 + std::size_t{4} * width * height) return image;
    image.SetSize(width, height);
    for (std::size_t i = 0; i < std::size_t{4} * width * height / 4; ++i) {
        image.Pixels()[i] = word(8 + 4 * i);
    }
    return image;
}

enum class Decoder { jpeg, png };

// Opens the file through the game's own reader, so what InputFile refuses never reaches a decoder.
// In that case the result is a default PictureRead and the image is untouched. Once released, the
// stream is this function's to close, whatever the decoder made of it.
PictureRead DecodeFile(Decoder decoder, const std::string& path, Image& image) {
    std::FILE* file = InputFile::Open(path).ReleaseAsStream();
    if (file == nullptr) return {};
    const PictureRead read =
        decoder == Decoder::jpeg ? DecodeJpeg(file, image) : DecodePng(file, image);
    std::fclose(file);
    return read;
}

// The decoders read from a stream, so the bytes take a detour through a temporary file. DecodeFile
// has closed it by the time it is removed, which matters because Windows does not normally delete
// a file that is still open.
PictureRead DecodeBytes(Decoder decoder, const std::string& name, const std::string& bytes,
                        Image& image) {
    const std::string path = TempPath(name);
    WriteBytes(path, bytes);
    const PictureRead read = DecodeFile(decoder, path, image);
    std::remove(path.c_str());
    return read;
}

// How far two pictures of one size are apart, channel by channel.
struct Difference {
    double mean = 0;
    int most = 0;
};

Difference Compare(const Image& a, const Image& b) {
    Difference difference;
    const std::size_t count = static_cast<std::size_t>(a.Width()) * a.Height();
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        for (int shift : {0, 8, 16}) {
            // Both channels become int before the subtraction; unsigned values would wrap round
            // where the second is the brighter.
            const int d = std::abs(static_cast<int>((a.Pixels()[i] >> shift) & 0xFF) -
                                   static_cast<int>((b.Pixels()[i] >> shift) & 0xFF));
            sum += static_cast<std::uint64_t>(d);
            difference.most = std::max(difference.most, d);
        }
    }
    // An empty picture has a mean of 0 instead of the result of dividing 0 by 0.
    difference.mean =
        count == 0 ? 0 : static_cast<double>(sum) / (3.0 * static_cast<double>(count));
    return difference;
}

// The extension is compared with its dot and with regard to case. A folder that cannot be opened
// throws, which fails the calling test.
std::vector<std::string> FilesIn(const std::string& folder, const std::wstring& extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(Widen(folder)))) {
        if (entry.path().extension() == extension) {
            names.push_back(Narrow(entry.path().filename().wstring()));
        }
    }
    // A folder is listed in no promised order; sorting makes the output and the first failure the
    // same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// An image that a failed load must leave as it was.
Image Sentinel() {
    // The marked pixel has three different channel values, so a swap of channels would show as
    // well as an overwrite. The size is one that no picture in these tests has.
    Image image;
    image.SetSize(3, 2);
    image.SetPixel(1, 1, 0x123456);
    return image;
}

void ExpectSentinel(const Image& image, const std::string& what) {
    EXPECT_EQ(image.Width(), 3) << what;
    EXPECT_EQ(image.Height(), 2) << what;
    EXPECT_EQ(image.PixelAt(1, 1), 0x123456u) << what;
}

TEST(WicPictures, PngsOfEveryKindMatchTheDesktopExactly) {
    const std::vector<std::string> names = FilesIn(kReferenceDir, L".png");
    // Without a least count, an empty folder would let the loop run zero times and the test pass
    // having compared nothing.
    ASSERT_GE(names.size(), 11u) << "the desktop's reference is missing from " << kReferenceDir;
    for (const std::string& name : names) {
        Image decoded;
        ASSERT_EQ(DecodeFile(Decoder::png, kReferenceDir + name, decoded).outcome, Outcome::loaded)
            << name;
        const Image reference = ReadReference(name);
        // The sizes are asserted, not just expected: Compare would read past the end of a smaller
        // reference, and a reference that could not be read stops the test here.
        ASSERT_EQ(decoded.Width(), reference.Width()) << name;
        ASSERT_EQ(decoded.Height(), reference.Height()) << name;
        EXPECT_EQ(Compare(decoded, reference).most, 0) << name;
    }
}

TEST(WicPictures, BmpsMatchTheDesktopExactly) {
    std::vector<std::string> paths;
    const std::string skin = kContentDir + "/skins/default/";
    for (const std::string& name : FilesIn(skin, L".bmp")) paths.push_back(skin + name);
    ASSERT_GE(paths.size(), 20u);
    // Added after the count, so that the least of 20 is asked of the skin alone.
    paths.push_back(kReferenceDir + "palette8.bmp");
    for (const std::string& path : paths) {
        // References lie in one folder without subfolders, so what follows the last slash is
        // enough to find them: skins/default/head_d.bmp is held against head_d.bmp.raw.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        Image decoded;
        ASSERT_TRUE(decoded.LoadBmp(path)) << path;
        const Image reference = ReadReference(name);
        ASSERT_EQ(decoded.Width(), reference.Width()) << name;
        ASSERT_EQ(decoded.Height(), reference.Height()) << name;
        EXPECT_EQ(Compare(decoded, reference).most, 0) << name;
    }
}

// Decoders may round the inverse transform and the chroma upsampling differently: a level or so
// on average, more only at sharp colour edges (measured under wine: means 0.16 to 1.45, most 117).
// The CMYK picture, whose inks the shared formula turns to light, is exact there.
TEST(WicPictures, JpegsComeWithinRoundingOfTheDesktop) {
    std::vector<std::string> paths;
    const std::string levels = kContentDir + "/levels/";
    // The levels' .res files are handed to the JPEG decoder as they are; their extension plays no
    // part in the choice.
    for (const std::string& name : FilesIn(levels, L".res")) paths.push_back(levels + name);
    ASSERT_GE(paths.size(), 10u);
    paths.push_back(kContentDir + "/skins/default/grass.jpg");
    paths.push_back(kReferenceDir + "cmyk.jpg");
    for (const std::string& path : paths) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        Image decoded;
        const PictureRead read = DecodeFile(Decoder::jpeg, path, decoded);
        ASSERT_EQ(read.outcome, Outcome::loaded) << name;
        const Image reference = ReadReference(name);
        ASSERT_EQ(decoded.Width(), reference.Width()) << name;
        ASSERT_EQ(decoded.Height(), reference.Height()) << name;
        EXPECT_EQ(read.width, reference.Width()) << name;
        const Difference difference = Compare(decoded, reference);
        // Printed for passing pictures too, so that the limits below can be set against real
        // figures when a decoder changes.
        std::printf("%s: mean %.3f, most %d\n", name.c_str(), difference.mean, difference.most);
        // Both limits sit a little above the measured worst, 1.45 and 117. The mean catches a
        // picture that is wrong all over, the most a few pixels that are far out.
        EXPECT_LE(difference.mean, 2.0) << name;
        EXPECT_LE(difference.most, 128) << name;
    }
}

// A JPEG's start with nothing after its frame header, claiming a picture of `width` x `height`.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string bytes = "\xFF\xD8\xFF\xC0";
    // The lengths given here and below are needed: a string made from the bare literal would end
    // at its first zero byte.
    bytes += std::string("\x00\x11\x08", 3);
    // A JPEG frame header gives the height before the width, each with its high byte first: 50000
    // is 0xC350, written as C3 50.
    for (std::uint16_t value : {height, width}) {
        bytes += static_cast<char>(value >> 8);
        bytes += static_cast<char>(value & 0xFF);
    }
    bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return bytes;
}

// A PNG's signature and header chunk claiming `width` x `height`, and nothing more.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
    // Here the width comes first, in four bytes from the highest down: 100000 is written as 00 01
    // 86 A0.
    for (std::uint32_t value : {width, height}) {
        for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>(value >> shift);
    }
    bytes += std::string("\x08\x02\x00\x00\x00\x00\x00\x00\x00", 9);
    return bytes;
}

// A BMP's headers claiming `width` x `height` in 24 bits, and no pixels.
std::string BmpClaiming(std::int32_t width, std::int32_t height) {
    std::string bytes = "BM";
    // BMP numbers are little-endian, the reverse of the two formats above: 100000 in four bytes is
    // A0 86 01 00.
    auto put = [&](std::uint32_t value, int length) {
        for (int i = 0; i < length; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    // The headers take 14 + 40 = 54 bytes. That is given both as the length of the file and as the
    // place where the pixels would begin, so the file ends just there.
    put(54, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    // A negative height passes as its two's complement: -100000 is written as 0xFFFE7960.
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    return bytes;
}

TEST(WicPictures, AHugePictureIsRefusedFromItsHeader) {
    // Nothing but the header is there: a decoder that went on would find the file broken.
    struct Case {
        Decoder decoder;
        std::string bytes;
    };
    // 50000 still fits the 16 bits a JPEG has for a side, and its square, 2 500 000 000, is
    // already more than a signed 32-bit count can hold.
    const Case cases[] = {{Decoder::jpeg, JpegClaiming(50000, 50000)},
                          {Decoder::png, PngClaiming(100000, 100000)}};
    for (const Case& c : cases) {
        Image image = Sentinel();
        const PictureRead read = DecodeBytes(c.decoder, "huge", c.bytes, image);
        // The outcome tells the two refusals apart: broken would mean that the decoder had gone
        // past the header.
        EXPECT_EQ(read.outcome, Outcome::tooLarge);
        // The claimed width is reported even though nothing was decoded.
        EXPECT_GE(read.width, 50000);
        ExpectSentinel(image, "huge");
    }
    const std::string bmp = TempPath("huge.bmp");
    // A negative height means that the rows are stored from the top down. Multiplied with its sign
    // it would give a count below any upper limit, so this case needs the height's size without
    // the sign.
    WriteBytes(bmp, BmpClaiming(100000, -100000));
    Image image = Sentinel();
    EXPECT_FALSE(image.LoadBmp(bmp));
    ExpectSentinel(image, "huge bmp");
    std::remove(bmp.c_str());
}

TEST(WicPictures, ABudgetRefusesWhatItDoesNotAllow) {
    const std::string level = kContentDir + "/levels/lev01.res";
    Image image = Sentinel();
    // The level is 600 wide, one more than the first number allows, while the second, 1048576, is
    // well above its 600 x 400 = 240000 pixels: the refusal is due to the width.
    EXPECT_FALSE(LoadJpeg(level, image, PictureBudget{599, 1 << 20}));
    ExpectSentinel(image, "budget");
    // A budget that is met exactly is enough; both limits include their own value.
    EXPECT_TRUE(LoadJpeg(level, image, PictureBudget{600, 600 * 400}));
    EXPECT_EQ(image.Width(), 600);
}

TEST(WicPictures, CutOrDamagedFilesLeaveTheImageAsItWas) {
    const std::string jpeg = ReadBytes(kContentDir + "/levels/lev01.res");
    const std::string png = ReadBytes(kReferenceDir + "rgb8.png");
    // The cuts below take up to 30 bytes off the end and keep up to 100 from the start, so very
    // short files would make them meaningless.
    ASSERT_GT(jpeg.size(), 1000u);
    ASSERT_GT(png.size(), 100u);
    std::string noise(4096, '\0');
    // The seed is fixed and the standard lays down this generator's sequence, so each run gets the
    // same noise.
    std::mt19937 random(7);
    for (char& byte : noise) byte = static_cast<char>(random());
    std::string damagedPng = png;
    damagedPng[png.size() / 2] ^= 0x40;  // inside the picture data: its check sum no longer holds
    struct Case {
        const char* what;
        Decoder decoder;
        std::string bytes;
    };
    // The cuts go from the coarse to the slight: the second loses just the two bytes of the end
    // marker and must still count as broken, not as a picture that is nearly whole.
    const Case cases[] = {
        {"jpeg cut in its scan", Decoder::jpeg, jpeg.substr(0, jpeg.size() / 2)},
        {"jpeg without its end", Decoder::jpeg, jpeg.substr(0, jpeg.size() - 2)},
        {"jpeg cut in its header", Decoder::jpeg, jpeg.substr(0, 100)},
        {"png cut", Decoder::png, png.substr(0, png.size() - 30)},
        {"png damaged", Decoder::png, damagedPng},
        {"noise as jpeg", Decoder::jpeg, noise},
        {"noise as png", Decoder::png, noise},
        {"png as jpeg", Decoder::jpeg, png},
        {"jpeg as png", Decoder::png, jpeg},
    };
    for (const Case& c : cases) {
        Image image = Sentinel();
        EXPECT_EQ(DecodeBytes(c.decoder, "cut", c.bytes, image).outcome, Outcome::broken) << c.what;
        ExpectSentinel(image, c.what);
    }
}

TEST(WicPictures, CutOrForeignBmpsAreNotLoaded) {
    const std::string skin = ReadBytes(kContentDir + "/skins/default/head_d.bmp");
    ASSERT_GT(skin.size(), 1000u);
    // Half a picture, a start shorter than a BMP's headers, bytes that do not begin with BM, and a
    // sound picture of another format.
    const std::string cases[] = {skin.substr(0, skin.size() / 2), skin.substr(0, 20),
                                 std::string(500, '\x5A'), ReadBytes(kReferenceDir + "rgb8.png")};
    const std::string path = TempPath("cut.bmp");
    for (const std::string& bytes : cases) {
        WriteBytes(path, bytes);
        // Made anew on each pass, so damage done by one case cannot be taken for that of the next.
        Image image = Sentinel();
        EXPECT_FALSE(image.LoadBmp(path)) << bytes.size();
        ExpectSentinel(image, "bmp of " + std::to_string(bytes.size()) + " bytes");
    }
    std::remove(path.c_str());
}

TEST(WicPictures, FoldersDevicesAndMissingFilesAreNoPictures) {
    const std::string folder = Narrow(fs::temp_directory_path().wstring());
    for (const std::string& path : {folder, std::string("NUL"), folder + "\\no-such.jpg"}) {
        // One sentinel goes through all three loaders, as none of them may touch it.
        Image image = Sentinel();
        EXPECT_FALSE(LoadJpeg(path, image)) << path;
        EXPECT_FALSE(image.LoadBmp(path)) << path;
        EXPECT_NE(ReadPictureFile(path, image).outcome, Outcome::loaded) << path;
        ExpectSentinel(image, path);
    }
}

// Exif data saying how the camera was held: big-endian TIFF, one entry, the orientation.
std::string ExifSegment(std::uint16_t orientation) {
    // The 24 is the full length of the literal, zeros included. With the two bytes of the
    // orientation and the six after them the body is 32 bytes long.
    std::string body("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    body += static_cast<char>(orientation >> 8);
    body += static_cast<char>(orientation & 0xFF);
    body += std::string(6, '\0');  // the rest of the value, then no further directory
    std::string segment = "\xFF\xE1";
    // A segment's length counts its own two bytes but not the marker before them: 32 + 2 = 34,
    // written as 00 22.
    segment += static_cast<char>((body.size() + 2) >> 8);
    segment += static_cast<char>((body.size() + 2) & 0xFF);
    return segment + body;
}

TEST(WicPictures, TheExifOrientationIsReportedNotApplied) {
    // Left half red, right half blue: turned a quarter clockwise, red is on top.
    Image stored;
    // The sides differ, so a turn shows in the size alone: 32 x 16 becomes 16 x 32.
    stored.SetSize(32, 16);
    for (std::int32_t y = 0; y < 16; ++y) {
        for (std::int32_t x = 0; x < 32; ++x) stored.SetPixel(x, y, x < 16 ? 0xFF0000 : 0x0000FF);
    }
    std::string bytes;
    ASSERT_TRUE(EncodeJpeg(stored, 95, bytes));
    // Goes in right behind the two bytes that start every JPEG, ahead of whatever the encoder
    // wrote next.
    bytes.insert(2, ExifSegment(6));
    Image decoded;
    const PictureRead read = DecodeBytes(Decoder::jpeg, "turned.jpg", bytes, decoded);
    ASSERT_EQ(read.outcome, Outcome::loaded);
    EXPECT_EQ(read.orientation, 6);
    ASSERT_EQ(decoded.Width(), 32);  // as stored: the game turns it, once
    ASSERT_EQ(decoded.Height(), 16);
    Image upright;
    TurnUpright(decoded, read.orientation, upright);
    ASSERT_EQ(upright.Width(), 16);
    ASSERT_EQ(upright.Height(), 32);
    // Upright, the colours meet between rows 15 and 16. Rows 4 and 28 lie well away from there,
    // where compression mixes red and blue, and 0xE0 in place of 0xFF leaves room for its losses.
    EXPECT_GT(upright.PixelAt(8, 4) >> 16, 0xE0u);
    EXPECT_GT(upright.PixelAt(8, 28) & 0xFF, 0xE0u);
}

TEST(WicPictures, EncodedJpegsAreBaselineAndComeBackClose) {
    Image level;
    ASSERT_TRUE(LoadJpeg(kContentDir + "/levels/lev03.res", level));
    std::string bytes;
    ASSERT_TRUE(EncodeJpeg(level, 95, bytes));
    PictureHeader header;
    ASSERT_TRUE(ReadPictureHeader(bytes, header));
    EXPECT_EQ(header.width, 600);
    // Searching the raw bytes works because a JPEG's scan puts a zero after each 0xFF of its data,
    // so neither pair can turn up there by chance.
    EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos);  // a baseline frame
    EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos);  // not a progressive one
    Image back;
    ASSERT_EQ(DecodeBytes(Decoder::jpeg, "back.jpg", bytes, back).outcome, Outcome::loaded);
    ASSERT_EQ(back.Width(), level.Width());
    ASSERT_EQ(back.Height(), level.Height());
    const Difference difference = Compare(back, level);
    // Measured under wine, whose encoder writes at its default quality (75): mean 3.48, most 137.
    std::printf("round trip: mean %.3f, most %d\n", difference.mean, difference.most);
    EXPECT_LE(difference.mean, 4.0);
    EXPECT_LE(difference.most, 160);
    // A picture with no pixels is refused, and the caller's string must keep what it held: output
    // may be replaced only on success.
    Image empty;
    std::string kept = "kept";
    EXPECT_FALSE(EncodeJpeg(empty, 90, kept));
    EXPECT_EQ(kept, "kept");
}

// Wine's JPEG encoder leaves the encoder's options unread and always writes at libjpeg's default
// quality; Windows' own takes them.
bool UnderWine() {
    // Wine's ntdll exports this function and Windows' own does not. The library is loaded in every
    // process, so its handle is looked up without loading it and needs no release.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(WicPictures, TheEncoderTakesTheQuality) {
    if (UnderWine()) GTEST_SKIP() << "wine's JPEG encoder ignores ImageQuality";
    Image level;
    ASSERT_TRUE(LoadJpeg(kContentDir + "/levels/lev03.res", level));
    std::string fine, coarse;
    ASSERT_TRUE(EncodeJpeg(level, 95, fine));
    ASSERT_TRUE(EncodeJpeg(level, 20, coarse));
    // Asks for less than half the bytes, a gap that chance differences between two encodings at
    // one quality would not make.
    EXPECT_LT(coarse.size() * 2, fine.size());
}

struct LetterCase {
    const char* face;
    std::int32_t size;
    bool bold;
    // Unsigned, as it is used as an index into a glyph table: 0xC6 has to mean 198, not a negative
    // number.
    unsigned char letter;
};
// Latin and Cyrillic (Windows-1251: 0xC6 is Zhe, 0xFF is ya), in both faces.
constexpr LetterCase kLetters[] = {{kSansFace, 8, false, 'A'},
                                   {kSansFace, 8, false, 0xC6},
                                   {kSansFace, 8, true, 'g'},
                                   {kMonoFace, 10, false, 0xFF},
                                   {kMonoFace, 10, false, '0'}};

TEST(AtlasLetters, TheLibraryGivesTheAtlasGlyphs) {
    std::vector<AtlasFace> faces;
    // The atlas is read twice by separate ways, here straight into its faces and below through the
    // library, so the test shows that the library changes nothing on the way.
    ASSERT_TRUE(ReadAtlas(ReadBytes(LAPINOR_GLYPH_ATLAS), faces));
    const std::unique_ptr<FontLibrary> library = OpenAtlasFonts(LAPINOR_GLYPH_ATLAS);
    for (const LetterCase& c : kLetters) {
        const auto face = std::find_if(faces.begin(), faces.end(), [&](const AtlasFace& f) {
            // All three have to match, as the sans face at size 8 is asked for both plain and
            // bold.
            return f.face == c.face && f.size == c.size && f.bold == c.bold;
        });
        // Stops the test, because the iterator is dereferenced below.
        ASSERT_NE(face, faces.end()) << c.face << " " << c.size;
        const std::unique_ptr<GlyphSet> set = library->Open(Font{c.face, c.size, kBlack, c.bold});
        EXPECT_EQ(set->Height(), face->height);
        const Glyph& glyph = (*set)[c.letter];
        // Checked before the comparison, since two blank glyphs would be equal and prove nothing.
        EXPECT_FALSE(glyph.ink.empty()) << c.face << " " << int{c.letter};
        EXPECT_EQ(glyph, face->glyphs[c.letter]) << c.face << " " << int{c.letter};
    }
}

TEST(AtlasLetters, WithoutTheAtlasLettersAreBlankButAdvance) {
    // A missing atlas still has to give a library that can be used, not a null pointer: the loop
    // goes on to open each face from it.
    const std::unique_ptr<FontLibrary> library =
        OpenAtlasFonts(Narrow(fs::temp_directory_path().wstring()) + "\\no-such-glyphs.dat");
    for (const LetterCase& c : kLetters) {
        const std::unique_ptr<GlyphSet> set = library->Open(Font{c.face, c.size, kBlack, c.bold});
        EXPECT_EQ(set->Height(), Fonts::PixelHeight(c.size));
        EXPECT_TRUE((*set)[c.letter].ink.empty());
        // Half the line's height stands in for each letter's width, so text laid out without an
        // atlas still takes up room.
        EXPECT_EQ((*set)[c.letter].advance, Fonts::PixelHeight(c.size) / 2);
    }
}

}  // namespace
}  // namespace lapinor::platform
