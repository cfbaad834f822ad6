#include "app/InstallMode.h"

#include <filesystem>
#include <system_error>

#include "platform/Paths.h"

namespace lapinor {

namespace fs = std::filesystem;

namespace {

bool HoldsLevels(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "levels", error);
}

// The installed content, found from where the executable is rather than from a fixed prefix, so
// a prefix moved elsewhere as a whole still works.
fs::path InstalledDataFolder() {
    const std::string executable = platform::ExecutablePath();
    if (executable.empty()) return {};
    return (platform::PathOf(executable).parent_path() / LAPINOR_DATA_FROM_BIN).lexically_normal();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

std::string PlayerFolderFromEnvironment() {
    return platform::PlayerDataFolder("lapinor");
}

platform::GameFolders FindGameFolders(std::string& problem) {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    const std::string player = PlayerFolderFromEnvironment();
    // The player's own folder may hold levels too; started there, the game is still installed.
    const bool inPlayerFolder = !player.empty() && SameFolder(here, platform::PathOf(player));
    if (HoldsLevels(here) && !inPlayerFolder) return {};

    const fs::path data = InstalledDataFolder();
    if (data.empty() || !HoldsLevels(data)) return {};
    if (player.empty()) {
        problem = "no home folder to keep the settings and the hall of fame in";
        return {};
    }
    fs::create_directories(platform::PathOf(player) / "system", error);
    if (error) problem = "cannot make " + player + "/system: " + error.message();
    return platform::GameFolders(player, platform::Utf8Of(data));
}

}  // namespace lapinor
