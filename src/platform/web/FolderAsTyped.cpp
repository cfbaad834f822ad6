#include "platform/GameFolders.h"

namespace lapinor::platform {

// A page's folders are in the browser's storage, out of its player's reach.
std::string FolderAsTyped(const std::string&) {
    return {};
}

}  // namespace lapinor::platform
