/*
 * Shortens a folder under the home directory to its `~` form: with HOME as /home/ann/, the folder
 * /home/ann/games becomes ~/games and /home/ann becomes ~.
 */
#include <cstdlib>
#include <string_view>

#include "platform/GameFolders.h"

namespace lapinor::platform {

std::string FolderAsTyped(const std::string& folder) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return folder;
    std::string_view prefix = home;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.remove_suffix(1);
    const std::string_view path = folder;
    // With / as home every absolute path would match, so the folder stays whole.
    if (prefix == "/" || !path.starts_with(prefix)) return folder;
    const std::string_view rest = path.substr(prefix.size());
    if (!rest.empty() && rest.front() != '/')
        return folder;  // "/home/ann2" is not under "/home/ann"
    std::string typed = "~";
    typed += rest;
    return typed;
}

}  // namespace lapinor::platform
