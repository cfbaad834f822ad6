#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace lapinor {

// Reads the game's small text files the way they have always been read: whole lines up to a line
// break, and integers that skip blanks and line breaks first and drop the rest of their line.
// The file is read a block at a time and only as far as it is asked for, so a huge file costs no
// more memory than a small one.
class TextReader {
  public:
    // A line is kept up to this many bytes and the rest of it skipped. No line of the game's files
    // comes near it: a typed name has at most 18 letters.
    static constexpr std::size_t kLongestLine = 4096;

    // Opens the file at `path` (a path of the system, not a game name); one that is missing or
    // cannot be read reads as empty.
    explicit TextReader(std::string path);

    bool Opened() const { return file_.IsOpen(); }
    const std::string& Path() const { return path_; }
    // The file is there but could not be opened or read to where it was asked for.
    bool Unreadable() const;
    std::string Reason() const;

    bool AtEnd();
    // Takes the blanks and line breaks that ReadInteger would skip before its number.
    void SkipBlanks();
    // The next line without its break; empty at the end of the file.
    std::string ReadLine();
    // The next integer: 0 when the file ends first, nothing when the text there is not a whole
    // signed decimal that fits in 32 bits.
    std::optional<std::int32_t> ReadInteger();

  private:
    // The next byte without taking it, or -1 at the end of the file.
    int Peek();
    void SkipLineBreak();
    // Takes the bytes up to the next line break, keeping at most kLongestLine of them in `kept`
    // when it is given.
    void TakeLine(std::string* kept);

    std::string path_;
    platform::InputFile file_;
    bool readFailed_ = false;
    std::array<char, 65536> buffer_;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
};

// Says once, on stderr, that a data file is there but could not be read and is left alone.
void ReportUnreadable(const TextReader& file);

}  // namespace lapinor
