#pragma once

#include <string>
#include <string_view>

namespace lapinor::platform {

// The game names its files the Windows way ("system\settings.dat"); this is the one place that
// turns such a name into a path of the system it runs on.
std::string NativePath(std::string_view gamePath);
bool FileExists(std::string_view gamePath);

}  // namespace lapinor::platform
