/*
 * Compares the exact Windows-1251 bytes with each phrase in turn; an unmatched text comes back as
 * the caller's own view.
 */
#include "ui/Texts.h"

namespace lapinor::ui {

std::string_view Translated(std::string_view russian, Language language) {
    if (language == Language::russian) return russian;
    for (const Phrase* phrase : kAllPhrases) {
        if (russian == phrase->russian) return phrase->english;
    }
    return russian;
}

}  // namespace lapinor::ui
