/*
 * Serves lines and integers from a file through one fixed buffer. Peek alone refills it, once pos_
 * has caught up with filled_; the other methods step pos_ past bytes that Peek has shown to be
 * there. TakeLine stops in front of a line break, so ReadLine and ReadInteger call SkipLineBreak
 * after it. A failed read looks like the end of the file here, and Unreadable tells the two apart.
 */
#include "data/TextReader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

namespace lapinor {

TextReader::TextReader(std::string path)
    : path_(std::move(path)), file_(platform::InputFile::Open(path_)) {}

bool TextReader::Unreadable() const {
    return file_.Result() == platform::InputFile::Status::unreadable || readFailed_;
}

std::string TextReader::Reason() const {
    return file_.Reason();
}

int TextReader::Peek() {
    if (pos_ == filled_) {
        if (!file_.IsOpen() || readFailed_) return -1;
        const std::optional<std::size_t> got = file_.Read(buffer_);
        // The failure is remembered, so later calls return -1 without reading again.
        readFailed_ = !got;
        pos_ = 0;
        filled_ = got.value_or(0);
        if (filled_ == 0) return -1;
    }
    // Without the cast a byte such as 0xFF could come out as -1 and pass for the end.
    return static_cast<unsigned char>(buffer_[pos_]);
}

bool TextReader::AtEnd() {
    return Peek() < 0;
}

void TextReader::SkipLineBreak() {
    // Takes "\r\n", a lone '\r' or a lone '\n' as one break; the second Peek may refill when the
    // pair straddles two blocks.
    if (Peek() == '\r') ++pos_;
    if (Peek() == '\n') ++pos_;
}

void TextReader::TakeLine(std::string* kept) {
    while (Peek() >= 0) {
        const char* from = buffer_.data() + pos_;
        const std::size_t left = filled_ - pos_;
        const void* cr = std::memchr(from, '\r', left);
        // Searching only up to the '\r' makes whichever break comes first win.
        const void* lf = std::memchr(from, '\n', cr ? static_cast<const char*>(cr) - from : left);
        const char* end = lf   ? static_cast<const char*>(lf)
                          : cr ? static_cast<const char*>(cr)
                               : from + left;
        if (kept != nullptr && kept->size() < kLongestLine) {
            kept->append(from, std::min<std::size_t>(end - from, kLongestLine - kept->size()));
        }
        pos_ += static_cast<std::size_t>(end - from);
        // Stopping short of the block's end means a break was found; otherwise the line goes on in
        // the next block.
        if (end != from + left) return;
    }
}

std::string TextReader::ReadLine() {
    std::string line;
    TakeLine(&line);
    SkipLineBreak();
    return line;
}

void TextReader::SkipBlanks() {
    for (int c = Peek(); c >= 0 && c <= ' '; c = Peek()) ++pos_;
}

std::optional<std::int32_t> TextReader::ReadInteger() {
    SkipBlanks();
    int c = Peek();
    if (c < 0) return 0;
    std::string word;
    bool tooLong = false;
    for (c = Peek(); c > ' '; c = Peek()) {
        ++pos_;
        // Leading zeros say nothing, however many there are; one is kept.
        const std::size_t sign = word.empty() || (word[0] != '+' && word[0] != '-') ? 0 : 1;
        // "-007" is kept as "-07": the second zero is dropped, and the value is still -7.
        if (c == '0' && word.size() == sign + 1 && word[sign] == '0') continue;
        if (word.size() < kLongestLine) {
            word.push_back(static_cast<char>(c));
        } else {
            tooLong = true;
        }
    }
    // The rest of the number's line goes unread.
    TakeLine(nullptr);
    SkipLineBreak();
    if (tooLong) return std::nullopt;

    std::string_view digits(word);
    // from_chars accepts a leading minus but no plus.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12ab" fails because parsing stops at 'a', and 3000000000 because it overflows 32 bits.
    if (error != std::errc{} || stop != digits.data() + digits.size()) return std::nullopt;
    return value;
}

void ReportUnreadable(const TextReader& file) {
    std::fprintf(stderr, "lapinor: cannot read %s (%s); it is left as it is\n", file.Path().c_str(),
                 file.Reason().c_str());
}

}  // namespace lapinor
