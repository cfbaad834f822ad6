#include "platform/Paths.h"

namespace lapinor::platform {

// A POSIX system's names are bytes, the game's UTF-8 as they are.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(utf8);
}

std::string Utf8Of(const std::filesystem::path& path) {
    return path.string();
}

}  // namespace lapinor::platform
