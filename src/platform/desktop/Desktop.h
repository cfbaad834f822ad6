#pragma once

#include <string>

namespace lapinor::platform {

// Starts `program`, found on the search path, with `argument` as its one and only argument: no
// shell sees it, so spaces, quotes or semicolons in it stay part of the argument. Returns at once
// without waiting for the program; false when it could not be started. The program is never a
// child of the game, so nothing is left behind for the game to reap. When it cannot be started,
// or later ends in failure, `failureNote` goes to the game's stderr, whether the game is still
// running or not.
bool StartDetached(const std::string& program, const std::string& argument,
                   const std::string& failureNote = {});

// Shows a file in the desktop's own viewer for its kind (xdg-open); says so on stderr when no
// viewer comes up.
bool OpenWithDesktop(const std::string& absolutePath);

}  // namespace lapinor::platform
