#include <string_view>

#include "platform/Files.h"
#include "platform/FolderLock.h"

namespace lapinor::platform {

// A file written and flushed is on the disk already.
void KeepWrittenFiles() {}

void UpdateSharedFile(const std::string& path, std::chrono::milliseconds patience,
                      std::function<bool()> update, std::function<void(bool kept)> kept) {
    // Two games saving at once each read the other's file before writing, not after.
    const std::size_t slash = path.find_last_of("\\/");
    const FolderLock lock = FolderLock::Take(
        slash == std::string::npos ? std::string() : path.substr(0, slash), patience);
    const bool written = update();
    kept(written);
}

}  // namespace lapinor::platform
