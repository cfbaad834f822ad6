/*
 * Checks the two ways of choosing the game's language, each a function of its string arguments
 * only. One weighs three locale variables by precedence; the other takes a language asked for by a
 * page and falls back on the browser's preference.
 */
#include "app/LanguageChoice.h"

#include <gtest/gtest.h>

namespace lapinor {
namespace {

using ui::Language;

TEST(LanguageChoice, RussianForNoLocaleThePlainOneAndRussianOnesEnglishForTheRest) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language language;
    };
    // Null means a variable is not set, and an empty one is passed over in the same way: in the
    // row with an empty first value the second decides.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::russian},
        {"", "", "", Language::russian},
        {nullptr, nullptr, "C", Language::russian},
        {nullptr, nullptr, "C.UTF-8", Language::russian},
        {nullptr, nullptr, "POSIX", Language::russian},
        {nullptr, nullptr, "ru_RU.UTF-8", Language::russian},
        {nullptr, nullptr, "ru_UA.KOI8-U", Language::russian},
        {nullptr, nullptr, "en_GB.UTF-8", Language::english},
        {nullptr, nullptr, "de_DE@euro", Language::english},
        // The first one set decides, in the C library's order.
        {"de_DE.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", Language::english},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", Language::russian},
        {"C", nullptr, "en_US.UTF-8", Language::russian},
        {nullptr, "fr_FR.UTF-8", "ru_RU.UTF-8", Language::english},
    };
    for (const Case& c : cases) {
        // Null is replaced by a dash because streaming a null char pointer is undefined.
        EXPECT_EQ(LanguageFor(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(LanguageChoice, APageTakesItsAddressesLanguageElseTheBrowsersFirst) {
    struct Case {
        const char* asked;
        const char* preferred;
        Language language;
    };
    // Case is ignored, and "ru" must be the whole language part: "ru-RU" counts but "run" does
    // not. With nothing given the answer is English, whereas an empty locale gives Russian.
    const Case cases[] = {
        {"", "ru", Language::russian},      {"", "ru-RU", Language::russian},
        {"", "RU-ua", Language::russian},   {"", "en-US", Language::english},
        {"", "run", Language::english},     {"", "", Language::english},
        {"en", "ru-RU", Language::english}, {"ru", "de-DE", Language::russian},
        {"fr", "ru-RU", Language::russian},  // not one of the game's: the browser's decides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageForPage(c.asked, c.preferred), c.language)
            << c.asked << " " << c.preferred;
    }
}

}  // namespace
}  // namespace lapinor
