#include "platform/Files.h"

#include <algorithm>
#include <filesystem>

namespace lapinor::platform {

std::string NativePath(std::string_view gamePath) {
    std::string path(gamePath);
#ifndef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

bool FileExists(std::string_view gamePath) {
    std::error_code error;
    return std::filesystem::is_regular_file(NativePath(gamePath), error);
}

}  // namespace lapinor::platform
