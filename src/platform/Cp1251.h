#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lapinor::platform {

// The game keeps every text as Windows-1251 bytes; the desktop speaks Unicode.
char32_t Cp1251ToUnicode(unsigned char byte);
std::optional<unsigned char> UnicodeToCp1251(char32_t codepoint);
std::string Cp1251ToUtf8(std::string_view text);
// Decodes UTF-8 and keeps only the characters that have a Windows-1251 byte.
std::string Utf8ToCp1251(std::string_view text);

}  // namespace lapinor::platform
