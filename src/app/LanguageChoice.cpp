/*
 * Picks Russian or English, on the desktop from locale variables and on a web page from language
 * tags.
 */
#include "app/LanguageChoice.h"

#include <cstdlib>
#include <string_view>

namespace lapinor {

ui::Language LanguageFor(const char* lcAll, const char* lcMessages, const char* lang) {
    std::string_view locale;
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    // "C.UTF-8" is still the plain C locale, only with another encoding.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // The prefix test lets "ru_RU.UTF-8" through; an unset locale leaves the name empty and lands
    // here too.
    if (name.empty() || name == "C" || name == "POSIX" || locale.starts_with("ru")) {
        return ui::Language::russian;
    }
    return ui::Language::english;
}

ui::Language LanguageFromEnvironment() {
    return LanguageFor(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

ui::Language LanguageForPage(std::string_view asked, std::string_view preferred) {
    // Only an exact "ru" or "en" counts as asked.
    const std::string_view tag = asked == "ru" || asked == "en" ? asked : preferred;
    // The length test guards the indexing; the dash test accepts "ru-RU" but not "rue".
    const bool russian = tag.size() >= 2 && (tag[0] == 'r' || tag[0] == 'R') &&
                         (tag[1] == 'u' || tag[1] == 'U') && (tag.size() == 2 || tag[2] == '-');
    return russian ? ui::Language::russian : ui::Language::english;
}

}  // namespace lapinor
