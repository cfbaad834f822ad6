#pragma once

#include <cstdint>
#include <string>

namespace lapinor {

// Where the read-me's reader finds the files it speaks of: in the folder of a game played from
// there, in the folders of an installed game, or nowhere the reader can look, for the game in a
// browser, which keeps them in the browser's storage.
struct ReadmeReader {
    enum class Kind : std::uint8_t { gameFolder, installed, browser };
    Kind kind = Kind::gameFolder;
    // For an installed game, as its player would type them: the game's own content
    // ("/usr/share/lapinor") and the player's own folder ("~/.local/share/lapinor").
    std::string contentFolder;
    std::string playerFolder;
    // Read on Windows: paths are written with backslashes, and the game keeps its files where a
    // Windows game does (beside itself when unpacked, in %APPDATA%\Lapinor when installed).
    bool windows = false;
};

// The player's read-me, in Russian and then in English: UTF-8 text with plain line breaks that
// names files with the slashes of the system it is read on.
std::string ReadmeText(const ReadmeReader& reader);

}  // namespace lapinor
