#include "platform/GameFolders.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace lapinor::platform {

namespace fs = std::filesystem;

GameFolders::GameFolders(std::string playerFolder, std::string dataFolder)
    : playerFolder_(std::move(playerFolder)), dataFolder_(std::move(dataFolder)) {}

std::string GameFolders::ForWriting(std::string_view gamePath) const {
    // A portable game's paths stay relative, exactly as they have always been written and shown.
    if (!Installed()) return NativePath(gamePath);
    return Utf8Of(PathOf(playerFolder_) / PathOf(NativePath(gamePath)));
}

std::string GameFolders::ForReading(std::string_view gamePath) const {
    if (!Installed()) return NativePath(gamePath);
    std::string own = ForWriting(gamePath);
    std::error_code error;
    // Anything of the player's under the name counts, even what cannot be read: a broken copy is
    // reported as the player's, not quietly passed over for the game's own.
    if (fs::exists(fs::symlink_status(PathOf(own), error))) return own;
    return Utf8Of(PathOf(dataFolder_) / PathOf(NativePath(gamePath)));
}

bool GameFolders::Exists(std::string_view gamePath) const {
    std::error_code error;
    return fs::is_regular_file(PathOf(ForReading(gamePath)), error);
}

}  // namespace lapinor::platform
