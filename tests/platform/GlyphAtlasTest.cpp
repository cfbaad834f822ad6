#include "platform/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/AtlasFonts.h"
#include "support/GameFolder.h"

namespace lapinor::platform {
namespace {

// The atlas as the desktop's font code draws it today.
std::vector<AtlasFace> DrawnNow() {
    Fonts fonts;
    return DrawGlyphAtlas(fonts);
}

// A 12-point sans face with one letter, 'i', of three ink runs.
AtlasFace SansWithAnI() {
    AtlasFace face;
    face.face = kSansFace;
    face.size = 12;
    face.height = 16;
    face.glyphs['i'] = {4, {{2, 1, 2}, {4, 1, 2}, {5, 1, 2}}};
    return face;
}

void ExpectSame(const std::vector<AtlasFace>& read, const std::vector<AtlasFace>& drawn) {
    // Ends only this helper on a mismatch, but that keeps the loop from indexing past the shorter
    // list.
    ASSERT_EQ(read.size(), drawn.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].face, drawn[i].face);
        EXPECT_EQ(read[i].size, drawn[i].size);
        EXPECT_EQ(read[i].bold, drawn[i].bold);
        EXPECT_EQ(read[i].height, drawn[i].height);
        for (int ch = 0; ch < 256; ++ch) {
            EXPECT_EQ(read[i].glyphs[ch], drawn[i].glyphs[ch])
                << read[i].face << " " << read[i].size << " " << ch;
        }
    }
}

TEST(GlyphAtlas, TheStagedAtlasHoldsEveryLetterAsTheDesktopDrawsIt) {
    std::ifstream file(LAPINOR_WEB_CONTENT_DIR "/glyphs.dat", std::ios::binary);
    ASSERT_TRUE(file) << "no glyph atlas staged";
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<AtlasFace> read;
    ASSERT_TRUE(ReadAtlas(bytes, read));
    const std::vector<AtlasFace> drawn = DrawnNow();
    // Letters with ink in both faces: an atlas drawn without the fonts would be blank.
    EXPECT_FALSE(drawn.front().glyphs['A'].ink.empty());
    EXPECT_FALSE(drawn.back().glyphs[0xC6].ink.empty());  // Ж
    ExpectSame(read, drawn);
}

TEST(GlyphAtlas, ACutOrLyingFileIsNoAtlas) {
    std::vector<AtlasFace> faces(2);
    faces[0] = SansWithAnI();
    faces[1].face = kMonoFace;
    faces[1].size = 18;
    faces[1].bold = true;
    // Measures beyond a byte: this face's take two bytes each.
    faces[1].glyphs['W'] = {1000, {{-1000, -1000, 1000}, {3, 0, 1}}};
    const std::string whole = AtlasBytes(faces);
    std::vector<AtlasFace> read;
    ASSERT_TRUE(ReadAtlas(whole, read));
    ExpectSame(read, faces);

    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        EXPECT_FALSE(ReadAtlas(std::string_view(whole).substr(0, cut), read)) << cut;
        EXPECT_TRUE(read.empty());
    }
    EXPECT_FALSE(ReadAtlas(whole + "x", read));
    // A glyph claiming more ink runs than the file holds.
    std::string lying = whole;
    const std::size_t firstRunCount = 8 + 4 + 4 + 4 + faces[0].face.size() + 4 + 4 + 4 + 4 + 1;
    lying[firstRunCount + 1] = '\x10';
    EXPECT_FALSE(ReadAtlas(lying, read));
}

// A face opened a second time, and the face beside it, still have every letter.
TEST(GlyphAtlas, AFaceOpenedAgainKeepsItsLetters) {
    std::vector<AtlasFace> faces(2);
    faces[0] = SansWithAnI();
    faces[1].face = kSansFace;
    faces[1].size = 12;
    faces[1].bold = true;
    faces[1].height = 17;
    faces[1].glyphs['i'] = {5, {{-1, 0, 3}, {1000, -1000, 1000}}};
    const testing::GameFolder folder;
    folder.Write("glyphs.dat", AtlasBytes(faces));
    const std::unique_ptr<FontLibrary> library =
        OpenAtlasFonts((folder.Path() / "glyphs.dat").string());
    Font plain;
    plain.face = kSansFace;
    plain.size = 12;
    Font bold = plain;
    bold.bold = true;
    for (const Font& font : {plain, plain, bold, bold}) {
        const AtlasFace& face = faces[font.bold ? 1 : 0];
        std::unique_ptr<GlyphSet> set = library->Open(font);
        EXPECT_EQ(set->Height(), face.height);
        for (int ch = 0; ch < 256; ++ch) {
            EXPECT_EQ((*set)[static_cast<unsigned char>(ch)], face.glyphs[ch]) << ch;
        }
    }
}

}  // namespace
}  // namespace lapinor::platform
