#pragma once

// The four credit lines of the help screen, as Windows-1251 bytes; the comment above each line
// gives its reading. Lines 1, 2 and 3 stand at the top of the help text, line 4 after a gap.

namespace lapinor::ui {

// Lapinor, 2026 год
constexpr char kHelpCredit1[] = "Lapinor, 2026 \xE3\xEE\xE4";
// Сделала команда Lapinor
constexpr char kHelpCredit2[] = "\xD1\xE4\xE5\xEB\xE0\xEB\xE0 \xEA\xEE\xEC\xE0\xED\xE4\xE0 Lapinor";
// Змейка ест кроликов и открывает картинку
constexpr char kHelpCredit3[] =
    "\xC7\xEC\xE5\xE9\xEA\xE0 \xE5\xF1\xF2 \xEA\xF0\xEE\xEB\xE8\xEA\xEE\xE2 \xE8 "
    "\xEE\xF2\xEA\xF0\xFB\xE2\xE0\xE5\xF2 \xEA\xE0\xF0\xF2\xE8\xED\xEA\xF3";
// Скины и звуки создал генератор команды Lapinor
constexpr char kHelpCredit4[] =
    "\xD1\xEA\xE8\xED\xFB \xE8 \xE7\xE2\xF3\xEA\xE8 \xF1\xEE\xE7\xE4\xE0\xEB "
    "\xE3\xE5\xED\xE5\xF0\xE0\xF2\xEE\xF0 \xEA\xEE\xEC\xE0\xED\xE4\xFB Lapinor";

}  // namespace lapinor::ui
