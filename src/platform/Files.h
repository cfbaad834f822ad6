#pragma once

#include <string>
#include <string_view>

namespace lapinor::platform {

// The game names its files the Windows way ("system\settings.dat"); this is the one place that
// turns such a name into a path of the system it runs on.
std::string NativePath(std::string_view gamePath);
bool FileExists(std::string_view gamePath);
// Replaces the file with `bytes` so that it is either the old file or the whole new one, never a
// part: the bytes go to a new file beside it, reach the disk, and then take its name. False with
// a reason when that cannot be done; the old file is then as it was.
bool ReplaceFile(std::string_view gamePath, const std::string& bytes, std::string& error);

}  // namespace lapinor::platform
