/*
 * Checks the read-me files of the three game folders as raw UTF-8 text. Each file must be well
 * formed, contain a common set of Russian and English phrases, contain the phrases of its own
 * system and contain none that belong to another. The search compares bytes, so the phrases here
 * must be encoded just like the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentFiles.h"

namespace lapinor::content_test {
namespace {

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte tell how many bytes follow, and 9 marks a byte that
        // cannot begin a character. "×" is C3 97: C3 >> 5 is 6, so one byte follows, and 97 >> 6
        // is 2 as required. A stray 97 at the start matches no case and gets 9.
        std::size_t extra = c < 0x80         ? 0
                            : (c >> 5) == 6  ? 1
                            : (c >> 4) == 14 ? 2
                            : (c >> 3) == 30 ? 3
                                             : 9;
        // Refuses a character cut off by the end of the text, before the loop below reads past it:
        // a lead byte in the last place with one byte to follow gives i + 1 == size.
        if (extra == 9 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string ReadText(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// The read-me beside the game, read on a Linux desktop, the page's own, read in a browser, and
// the Windows game's, read in Notepad.
TEST(Readme, TellsHowToPlayInRussianAndEnglishInTheWayOfTheSystemItIsReadOn) {
    struct Case {
        std::filesystem::path file;
        std::vector<const char*> naming;     // what it must say
        std::vector<const char*> notNaming;  // what it must not
    };
    // Paths are written the way each system writes them, so a backslash is forbidden in the first
    // two files and forward-slash folder names in the third.
    const Case cases[] = {
        {kGame / "readme.txt",
         {"system/settings.dat", "system/hiscores.dat", "levels/levnum.dat", "skins/myskin",
          "--add-level", "~/.local/share/lapinor", "600 × 400", "grass.jpg", "bend_r2u",
          "R=0, G=255, B=128"},
         {"\\", "\r"}},
        {kWebContent / "readme.txt",
         {"+ Your picture", "+ Своя картинка"},
         {"\\", "\r", "~/", ".local", "XDG", "/usr/share", "/home", "--add-level", "system/"}},
        {kWindowsContent / "readme.txt",
         {"system\\settings.dat", "system\\hiscores.dat", "levels\\levnum.dat", "skins\\myskin",
          "--add-level", "%APPDATA%\\Lapinor", "zip"},
         {"~/", ".local", "XDG", "/usr/share", "system/", "levels/", "skins/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = ReadText(c.file);
        // An empty text would pass the UTF-8 check and every search for forbidden phrases.
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(IsUtf8(text));
        for (const char* phrase :
             {"Клавиши", "Бонусы", "Доска почёта", "Keys", "Bonuses", "Hall of fame", "F1", "F2",
              "F5", "Alt+F", "Esc", "Enter", "60 × 40"}) {
            EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
        }
        for (const char* phrase : c.naming)
            EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
        for (const char* phrase : c.notNaming) {
            EXPECT_EQ(text.find(phrase), std::string::npos) << phrase;
        }
    }
}

}  // namespace
}  // namespace lapinor::content_test
