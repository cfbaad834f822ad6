#include <gtest/gtest.h>

#include <string>

#include "ContentFiles.h"

namespace lapinor::content_test {
namespace {

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = c < 0x80         ? 0
                            : (c >> 5) == 6  ? 1
                            : (c >> 4) == 14 ? 2
                            : (c >> 3) == 30 ? 3
                                             : 9;
        if (extra == 9 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        }
        i += extra + 1;
    }
    return true;
}

TEST(Readme, TellsHowToPlayInRussianAndEnglish) {
    std::vector<std::uint8_t> bytes = ReadBytes(kGame / "readme.txt");
    std::string text(bytes.begin(), bytes.end());
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(IsUtf8(text));
    // Every line ends the Windows way, so any text editor shows it as written.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ASSERT_GT(at, 0u);
        ASSERT_EQ(text[at - 1], '\r') << "line break at byte " << at;
    }
    for (const char* phrase :
         {"Клавиши", "Бонусы", "Доска почёта", "Keys", "Bonuses", "Hall of fame", "F1", "F2", "F5",
          "Alt+F", "Esc", "Enter", "levnum.dat", "600 × 400", "--add-level", "grass.jpg",
          "bend_r2u", "R=0, G=255, B=128"}) {
        EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
    }
}

}  // namespace
}  // namespace lapinor::content_test
