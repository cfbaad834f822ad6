#include <filesystem>

#include "platform/Files.h"
#include "platform/FolderLock.h"

namespace lapinor::platform {

// A file written and synced is on the disk already.
void KeepWrittenFiles() {}

void UpdateSharedFile(const std::string& path, std::chrono::milliseconds patience,
                      std::function<bool()> update, std::function<void(bool kept)> kept) {
    // Two games saving at once each read the other's file before writing, not after.
    const FolderLock lock =
        FolderLock::Take(std::filesystem::path(path).parent_path().string(), patience);
    const bool written = update();
    kept(written);
}

}  // namespace lapinor::platform
