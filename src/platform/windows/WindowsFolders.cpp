#include "platform/windows/WindowsFolders.h"

#include <windows.h>

#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Whether the game may write its files into `folder`: a file made there and gone at once. Asking
// the folder's security descriptor would not tell about a read-only medium or a folder another
// program keeps locked; trying does.
bool CanWriteInto(const std::wstring& folder) {
    const std::wstring probe = folder + L"\\.lapinor-write-probe";
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

bool MakeFolders(const std::wstring& path) {
    if (IsFolder(path)) return true;
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 2 && !MakeFolders(path.substr(0, slash))) {
        return false;
    }
    return CreateDirectoryW(path.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

GameFolders FindWindowsGameFolders(std::string& problem) {
    const std::wstring executable = Widen(ExecutablePath());
    const std::size_t slash = executable.find_last_of(L"\\/");
    // Without its own place (which Windows always knows), the game stays in the working folder.
    if (slash == std::wstring::npos) return {};
    const std::wstring game = executable.substr(0, slash);
    const std::string gameFolder = Narrow(game);

    const bool installed = IsFile(game + L"\\" + kUninstallerName);
    if (!installed && CanWriteInto(game)) return GameFolders(gameFolder, gameFolder);

    const std::string player = PlayerDataFolder("Lapinor");
    if (player.empty()) {
        problem = "no folder of the player's own to keep the settings and the hall of fame in";
        return GameFolders(gameFolder, gameFolder);
    }
    const std::wstring system = Widen(player) + L"\\system";
    if (!MakeFolders(system)) {
        problem = "cannot make " + Narrow(system) + ": " + SystemMessage(GetLastError());
    }
    return GameFolders(player, gameFolder);
}

}  // namespace lapinor::platform
