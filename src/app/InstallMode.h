#pragma once

#include <string>

#include "platform/GameFolders.h"

namespace lapinor {

// Where this run's files are. Started in a folder that holds the game's levels, the game is
// portable and keeps everything in that folder. Otherwise, when its content is installed beside
// the executable (<prefix>/share/lapinor for <prefix>/bin/lapinor), it reads that and keeps the
// player's files in $XDG_DATA_HOME/lapinor (~/.local/share/lapinor), whose system folder is made
// here on the first start. With neither, it stays in the working folder, as it always has.
// `problem` says why the player's folder could not be made, when it could not.
platform::GameFolders FindGameFolders(std::string& problem);

// A system's way of finding where this run's files are: FindGameFolders on the desktop.
using FolderFinder = platform::GameFolders (*)(std::string& problem);

// The player's own folder for an installed game, from the environment; empty when there is no
// home to put it in.
std::string PlayerFolderFromEnvironment();

}  // namespace lapinor
