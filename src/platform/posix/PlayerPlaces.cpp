/*
 * Works out the running program's path from /proc and the player's data folder from the
 * environment or the user database, each an empty string when it cannot be found.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/GameFolders.h"

namespace lapinor::platform {

namespace fs = std::filesystem;

std::string ExecutablePath() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return executable.string();
}

std::string PlayerDataFolder(std::string_view game) {
    // A relative XDG_DATA_HOME is not one the desktop honours either.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty value fails the slash test too and falls through to HOME; "/data" with game "g"
    // gives "/data/g".
    if (dataHome != nullptr && dataHome[0] == '/') return (fs::path(dataHome) / game).string();
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        // Null when the user has no entry, hence the check below.
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return {};
    return (fs::path(home) / ".local" / "share" / game).string();
}

}  // namespace lapinor::platform
