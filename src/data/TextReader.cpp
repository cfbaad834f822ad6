#include "data/TextReader.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/Files.h"

namespace lapinor {

std::optional<TextReader> TextReader::Open(std::string_view gamePath) {
    if (!platform::FileExists(gamePath)) return std::nullopt;
    std::ifstream in(platform::NativePath(gamePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return TextReader(bytes.str());
}

void TextReader::SkipLineBreak() {
    if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

std::string TextReader::ReadLine() {
    std::size_t end = bytes_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) end = bytes_.size();
    std::string line = bytes_.substr(pos_, end - pos_);
    pos_ = end;
    SkipLineBreak();
    return line;
}

std::optional<std::int32_t> TextReader::ReadInteger() {
    while (pos_ < bytes_.size() && static_cast<unsigned char>(bytes_[pos_]) <= ' ') ++pos_;
    if (AtEnd()) return 0;
    std::size_t start = pos_;
    while (pos_ < bytes_.size() && static_cast<unsigned char>(bytes_[pos_]) > ' ') ++pos_;
    std::string_view word(bytes_.data() + start, pos_ - start);
    // The rest of the number's line goes unread.
    std::size_t end = bytes_.find_first_of("\r\n", pos_);
    pos_ = end == std::string::npos ? bytes_.size() : end;
    SkipLineBreak();

    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    std::int32_t value = 0;
    auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || stop != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace lapinor
