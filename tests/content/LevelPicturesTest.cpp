/*
 * Checks the level pictures in the game folder: the count file agrees with the files present, each
 * picture is a 600 by 400 baseline JPEG with enough detail, and no two are too similar. The first
 * line of levnum.dat supplies the count that drives the loops over files. File numbers start at 1
 * but vector indices at 0, so failure messages add 1. AllLevels drops a picture that does not
 * decode, which would shift that numbering, so the detail test first compares the vector's size
 * with the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "ContentFiles.h"

namespace lapinor::content_test {
namespace {

const std::filesystem::path kLevels = kGame / "levels";

// Pads to two digits: 1 gives lev01.res and 12 gives lev12.res.
std::string LevelFile(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "lev%02d.res", n);
    return name;
}

// getline keeps the carriage return of a Windows line end, and atoi stops before it, so "12\r"
// gives 12. A missing file leaves line empty and gives 0.
int LevelCount() {
    std::ifstream in(kLevels / "levnum.dat", std::ios::binary);
    std::string line;
    std::getline(in, line);
    return std::atoi(line.c_str());
}

std::vector<Picture> AllLevels() {
    std::vector<Picture> pictures;
    for (int n = 1; n <= LevelCount(); ++n) {
        if (auto p = DecodeJpeg(kLevels / LevelFile(n))) pictures.push_back(*p);
    }
    return pictures;
}

// The weights add up to 1, so the result runs from 0 for black to 255 for white, with green
// counting most.
double Luma(std::uint32_t rgb) {
    return 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
}

TEST(LevelSet, CountFileNamesEveryPictureAndNoMore) {
    std::vector<std::uint8_t> bytes = ReadBytes(kLevels / "levnum.dat");
    std::string text(bytes.begin(), bytes.end());
    ASSERT_NE(text.find("\r\n"), std::string::npos)
        << "the count ends its line like a Windows file";
    const int count = LevelCount();
    EXPECT_GE(count, 12);
    for (int n = 1; n <= count; ++n) {
        EXPECT_TRUE(std::filesystem::exists(kLevels / LevelFile(n))) << LevelFile(n);
    }
    // Catches a picture that was added without raising the count.
    EXPECT_FALSE(std::filesystem::exists(kLevels / LevelFile(count + 1)));
}

TEST(LevelSet, EveryPictureIsABaselineJpegCoveringTheBoardExactly) {
    for (int n = 1; n <= LevelCount(); ++n) {
        std::optional<Picture> picture = DecodeJpeg(kLevels / LevelFile(n));
        ASSERT_TRUE(picture) << LevelFile(n) << " is not JPEG data";
        EXPECT_EQ(picture->width, 600) << LevelFile(n);
        EXPECT_EQ(picture->height, 400) << LevelFile(n);
        EXPECT_FALSE(picture->progressive) << LevelFile(n);
    }
}

// A plain fill or a bare gradient is no reward for uncovering it: every picture needs many
// colours and light and dark parts.
TEST(LevelSet, EveryPictureHasDetailAndContrast) {
    std::vector<Picture> pictures = AllLevels();
    ASSERT_EQ(static_cast<int>(pictures.size()), LevelCount());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        std::set<std::uint32_t> colours;
        double sum = 0, squares = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                std::uint32_t c = p.At(x, y);
                // Keeps the top five bits of each channel, so tiny shade differences do not count
                // as new colours: 0x070707 falls together with black, 0x080808 does not.
                colours.insert(c & 0xF8F8F8);
                double l = Luma(c);
                sum += l, squares += l * l;
            }
        }
        double n = static_cast<double>(p.width) * p.height;
        // Standard deviation of brightness, as the root of the mean square less the squared mean.
        // Half the pixels at 0 and half at 100 give sqrt(5000 - 2500) = 50. The max keeps a
        // rounding error on a flat picture from putting a negative number under the root.
        double spread = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
        EXPECT_GE(colours.size(), 600u) << LevelFile(static_cast<int>(i) + 1);
        EXPECT_GE(spread, 25.0) << LevelFile(static_cast<int>(i) + 1);
    }
}

TEST(LevelSet, NoTwoPicturesLookAlike) {
    std::vector<Picture> pictures = AllLevels();
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            double difference = 0;
            int samples = 0;
            // Every fifth pixel each way is enough for an average: 80 rows of 120 points, 9600 per
            // pair.
            for (int y = 2; y < 400; y += 5) {
                for (int x = 2; x < 600; x += 5) {
                    std::uint32_t ca = pictures[a].At(x, y), cb = pictures[b].At(x, y);
                    for (int shift : {0, 8, 16}) {
                        difference += std::abs(static_cast<int>((ca >> shift) & 0xFF) -
                                               static_cast<int>((cb >> shift) & 0xFF));
                    }
                    ++samples;
                }
            }
            // The mean difference per channel, on the 0 to 255 scale; three channels were added
            // for each sample.
            EXPECT_GE(difference / (samples * 3), 25.0)
                << LevelFile(static_cast<int>(a) + 1) << " and "
                << LevelFile(static_cast<int>(b) + 1);
        }
    }
}

}  // namespace
}  // namespace lapinor::content_test
