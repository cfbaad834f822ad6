#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lapinor {

// Reads the game's small text files the way they have always been read: whole lines up to a line
// break, and integers that skip blanks and line breaks first and drop the rest of their line.
class TextReader {
  public:
    explicit TextReader(std::string bytes) : bytes_(std::move(bytes)) {}
    // Null when the file does not exist or cannot be read.
    static std::optional<TextReader> Open(std::string_view gamePath);

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // The next line without its break; empty at the end of the file.
    std::string ReadLine();
    // The next integer: 0 when the file ends first, nothing when the text there is not a whole
    // signed decimal that fits in 32 bits.
    std::optional<std::int32_t> ReadInteger();

  private:
    void SkipLineBreak();

    std::string bytes_;
    std::size_t pos_ = 0;
};

}  // namespace lapinor
