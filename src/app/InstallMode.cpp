#include "app/InstallMode.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (executable.parent_path() / LAPINOR_DATA_FROM_BIN).lexically_normal();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

std::string PlayerFolderFromEnvironment() {
    // A relative XDG_DATA_HOME is not one the desktop honours either.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return (fs::path(dataHome) / "lapinor").string();
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return {};
    return (fs::path(home) / ".local" / "share" / "lapinor").string();
}

platform::GameFolders FindGameFolders(std::string& problem) {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    const std::string player = PlayerFolderFromEnvironment();
    // The player's own folder may hold levels too; started there, the game is still installed.
    const bool inPlayerFolder = !player.empty() && SameFolder(here, player);
    if (HoldsLevels(here) && !inPlayerFolder) return {};

    const fs::path data = InstalledDataFolder();
    if (data.empty() || !HoldsLevels(data)) return {};
    if (player.empty()) {
        problem = "no home folder to keep the settings and the hall of fame in";
        return {};
    }
    fs::create_directories(fs::path(player) / "system", error);
    if (error) problem = "cannot make " + player + "/system: " + error.message();
    return platform::GameFolders(player, data.string());
}

}  // namespace lapinor
