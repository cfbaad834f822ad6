#include "platform/Paths.h"

#include "platform/windows/Wide.h"

namespace lapinor::platform {

// Windows names files in UTF-16, which std::filesystem keeps as they are.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(Widen(utf8));
}

std::string Utf8Of(const std::filesystem::path& path) {
    return Narrow(path.native());
}

}  // namespace lapinor::platform
