/*
 * Keeps the window's size and mode as one short text line. Loading reads the file under a small
 * size limit and passes the bytes to Parse, whose helpers each take their piece off the front of
 * the same view, so their order is the file's format. Saving builds the same line and leaves the
 * writing to SaveDataFile.
 */
#include "data/WindowFile.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/SaveFile.h"
#include "platform/Files.h"

namespace lapinor {
namespace {

constexpr const char* kWindowFile = "system\\window.dat";
// "16384x16384 fullscreen\n" and a little to spare: anything longer is not the game's.
constexpr std::size_t kLongestFile = 32;
// Parse and SaveWindowPlacement share these two words, which keeps what is written readable.
constexpr std::string_view kWindowed = "window";
constexpr std::string_view kFullscreen = "fullscreen";

// A whole decimal number within [least, most] at the front of `text`, taken off it.
bool TakeNumber(std::string_view& text, std::int32_t least, std::int32_t most,
                std::int32_t& number) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // On failure `text` is left uncut, but `number` may already hold the value that was out of
    // range.
    if (error != std::errc() || number < least || number > most) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool TakeWord(std::string_view& text, std::string_view word) {
    if (!text.starts_with(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

// "900x600 window\n" or "900x600 fullscreen\n", and nothing else.
std::optional<WindowPlacement> Parse(std::string_view text) {
    WindowPlacement placement;
    if (!TakeNumber(text, kLeastWindow.width, kLargestWindow.width, placement.size.width) ||
        !TakeWord(text, "x") ||
        !TakeNumber(text, kLeastWindow.height, kLargestWindow.height, placement.size.height) ||
        !TakeWord(text, " ")) {
        return std::nullopt;
    }
    // For "900x600 window\n" the text left here is "window\n"; the first test takes nothing, so
    // the second still sees the whole word.
    placement.fullscreen = TakeWord(text, kFullscreen);
    if (!placement.fullscreen && !TakeWord(text, kWindowed)) return std::nullopt;
    // TakeWord matches only a prefix, so this is what turns away "windowed\n" or a second line.
    if (text != "\n") return std::nullopt;
    return placement;
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const platform::GameFolders& folders) {
    std::FILE* file = platform::InputFile::Open(folders.ForReading(kWindowFile)).ReleaseAsStream();
    if (file == nullptr) return std::nullopt;
    std::string bytes;
    const bool read = platform::ReadWhole(file, kLongestFile, bytes);
    // The stream was released to this function, so it is closed here before the result is looked
    // at, whether the read succeeded or not.
    std::fclose(file);
    if (!read) return std::nullopt;
    return Parse(bytes);
}

bool SaveWindowPlacement(const platform::GameFolders& folders, const WindowPlacement& placement) {
    // The size is not checked here: one outside kLeastWindow and kLargestWindow, such as 200x100,
    // would make the next load return nothing.
    std::string text =
        std::to_string(placement.size.width) + "x" + std::to_string(placement.size.height) + " ";
    text += placement.fullscreen ? kFullscreen : kWindowed;
    text += "\n";
    return SaveDataFile(folders, kWindowFile, text);
}

}  // namespace lapinor
