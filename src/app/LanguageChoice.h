#pragma once

#include <string_view>

#include "ui/Texts.h"

namespace lapinor {

// The language of the screens, from the locale variables in the order the C library weighs them
// (LC_ALL, then LC_MESSAGES, then LANG; the first that is set and not empty decides). No locale,
// the plain C or POSIX one, or a Russian one keeps the game's own Russian; any other is English.
ui::Language LanguageFor(const char* lcAll, const char* lcMessages, const char* lang);
ui::Language LanguageFromEnvironment();
// The language of a web page's screens: the one its address asks for ("?lang=ru" or "en") when
// it asks, else the browser's first preferred language; Russian for "ru" and its regions, English
// for any other.
ui::Language LanguageForPage(std::string_view asked, std::string_view preferred);

}  // namespace lapinor
