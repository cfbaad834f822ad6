#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/InstallMode.h"
#include "app/WindowMemory.h"

namespace lapinor {

// What the words after `lapinor` ask for. Nothing: play, and no exit status yet; `window` then
// says how the window opens: as the last run left it, or as --window=WxH and --fullscreen ask for
// this run only. Otherwise the request is carried out (help, the version, adding, listing or
// removing levels, or a complaint about words the game does not know), with no window opened,
// and the status to exit with is returned: 0 done, 1 the levels could not be changed as asked,
// 2 words it does not know. The level commands find the game's folders with `findFolders`, the
// way the system the game runs on has them.
std::optional<int> RunCommandLine(std::span<const std::string_view> arguments,
                                  WindowRequest& window,
                                  FolderFinder findFolders = FindGameFolders);

}  // namespace lapinor
