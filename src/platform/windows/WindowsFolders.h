#pragma once

#include <string>

#include "platform/GameFolders.h"

namespace lapinor::platform {

// Where a Windows game's files are. Its content is always beside the executable. Installed by its
// setup (the uninstaller lies beside it), it keeps the player's files in the roaming application
// data folder (%APPDATA%\Lapinor), whose system folder is made here on the first start. Unpacked
// from its archive into a folder that can be written to, it keeps them beside itself, in the
// game's own folders, as the old game did. Wherever it was started from, the working folder plays
// no part: a shortcut's may be anywhere. `problem` says why the player's folder could not be
// made, when it could not; the game then keeps nothing between runs.
GameFolders FindWindowsGameFolders(std::string& problem);

// The uninstaller the setup lays beside the game: its presence says the game was installed.
constexpr const wchar_t* kUninstallerName = L"uninstall.exe";

}  // namespace lapinor::platform
