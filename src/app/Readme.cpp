#include "app/Readme.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/Application.h"
#include "app/ReadmeText.h"
#include "data/SaveFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lapinor {
namespace {

constexpr const char* kReadme = "readme.txt";

// An installed game's read-me names the folders this player's files are actually in; the one
// written for them goes to their own folder. Empty when there is none to write (a game in its
// own folder, a page) or it could not be written: the game's own read-me is shown then. A game
// that keeps the player's files beside its own (unpacked on Windows) is in its own folder too.
std::string ReadmeForThisPlayer(const platform::GameFolders& folders) {
    if (!folders.Installed() || folders.PlayerFolder() == folders.DataFolder()) return {};
    const ReadmeReader reader{
        ReadmeReader::Kind::installed, platform::FolderAsTyped(folders.DataFolder()),
        platform::FolderAsTyped(folders.PlayerFolder()), platform::kWindowsPaths};
    if (reader.playerFolder.empty()) return {};
    if (!SaveDataFile(folders, kReadme, ReadmeText(reader))) return {};
    return folders.ForWriting(kReadme);
}

}  // namespace

// The viewer is given the full path: it may start in another folder than the game's. Whether it
// comes up is not the game's concern; play goes on at once either way.
void OpenReadme(Application& app) {
    std::string readme = ReadmeForThisPlayer(app.folders);
    if (readme.empty()) readme = app.folders.ForReading(kReadme);
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(platform::PathOf(readme), error);
    if (error) return;
    app.window.OpenDocument(platform::Utf8Of(path));
}

}  // namespace lapinor
