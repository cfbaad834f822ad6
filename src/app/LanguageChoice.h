#pragma once

#include "ui/Texts.h"

namespace lapinor {

// The language of the screens, from the locale variables in the order the C library weighs them
// (LC_ALL, then LC_MESSAGES, then LANG; the first that is set and not empty decides). No locale,
// the plain C or POSIX one, or a Russian one keeps the game's own Russian; any other is English.
ui::Language LanguageFor(const char* lcAll, const char* lcMessages, const char* lang);
ui::Language LanguageFromEnvironment();

}  // namespace lapinor
