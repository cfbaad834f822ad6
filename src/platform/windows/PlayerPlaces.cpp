#include <windows.h>
// The shell's folders, after windows.h.
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/GameFolders.h"
#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

// The player's roaming application data ("C:\Users\Анна\AppData\Roaming"); empty when the system
// has none to give.
std::wstring RoamingAppData() {
    wchar_t* folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(
            SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder))) {
        path = folder;
    }
    CoTaskMemFree(folder);
    return path;
}

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

}  // namespace

std::string ExecutablePath() {
    // A path longer than MAX_PATH comes back cut short: the buffer grows until it holds it all.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        if (path.size() >= 32768) return {};  // longer than any path Windows names
        path.resize(path.size() * 2);
    }
}

// Windows names a program's folders with a capital ("Lapinor"), where the desktop's are lower
// case ("lapinor"): the first letter of `game` is made a capital here, so that both systems keep
// to their own custom under one name.
std::string PlayerDataFolder(std::string_view game) {
    const std::wstring roaming = RoamingAppData();
    if (roaming.empty() || game.empty()) return {};
    std::string name(game);
    if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return Narrow(roaming) + "\\" + name;
}

// The roaming folder as Explorer's address bar takes it ("%APPDATA%\Lapinor"): the same for every
// player, and it names no one's account.
std::string FolderAsTyped(const std::string& folder) {
    const std::wstring roaming = RoamingAppData();
    const std::wstring path = Widen(folder);
    if (roaming.empty() || path.size() < roaming.size()) return folder;
    const bool under =
        CompareStringOrdinal(path.data(), static_cast<int>(roaming.size()), roaming.data(),
                             static_cast<int>(roaming.size()), TRUE) == CSTR_EQUAL;
    // "...\Roaming2" is not under "...\Roaming".
    if (!under || (path.size() > roaming.size() && !IsSeparator(path[roaming.size()]))) {
        return folder;
    }
    return "%APPDATA%" + Narrow(path.substr(roaming.size()));
}

}  // namespace lapinor::platform
