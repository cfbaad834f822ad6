#pragma once

#include <string>
#include <string_view>

namespace lapinor::platform {

// Where the game's files are. A portable game keeps everything in the folder it is started in,
// as it always has. An installed game reads its own content from a data folder it may not write
// to and keeps the player's files in a folder of the player's own, which is looked in first: a
// level picture, a count file or a whole skin dropped there stands in front of the game's own.
class GameFolders {
  public:
    // Everything in the working folder.
    GameFolders() = default;
    GameFolders(std::string playerFolder, std::string dataFolder);

    bool Installed() const { return !dataFolder_.empty(); }
    const std::string& PlayerFolder() const { return playerFolder_; }
    const std::string& DataFolder() const { return dataFolder_; }

    // The path to read one of the game's files ("levels\lev01.res") from: the player's copy when
    // there is anything under that name, the game's own otherwise.
    std::string ForReading(std::string_view gamePath) const;
    // The path the game writes one of its files to: always the player's folder.
    std::string ForWriting(std::string_view gamePath) const;
    // Whether ForReading leads to a regular file.
    bool Exists(std::string_view gamePath) const;

  private:
    std::string playerFolder_;
    std::string dataFolder_;
};

// `folder` as its player would type it to look into it: with the home folder written "~" on the
// desktop ("~/.local/share/lapinor"), as Explorer's address bar takes it on Windows
// ("%APPDATA%\Lapinor"), the path as it is elsewhere; empty where the player has no way to look
// into the game's folders, as in a browser, whose storage holds them.
std::string FolderAsTyped(const std::string& folder);

// Where the running program's executable is; empty when the system cannot say.
std::string ExecutablePath();

// The folder the system keeps a player's own data for `game` in ($XDG_DATA_HOME/<game>, else
// ~/.local/share/<game>; on Windows the roaming application data, with the name capitalised as
// Windows names programs' folders: %APPDATA%\Lapinor for "lapinor"); empty when the player has
// no home to put it in.
std::string PlayerDataFolder(std::string_view game);

}  // namespace lapinor::platform
