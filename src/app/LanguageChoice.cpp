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
    if (name.empty() || name == "C" || name == "POSIX" || locale.starts_with("ru")) {
        return ui::Language::russian;
    }
    return ui::Language::english;
}

ui::Language LanguageFromEnvironment() {
    return LanguageFor(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace lapinor
