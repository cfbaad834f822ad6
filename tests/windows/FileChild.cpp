// A second copy of the game's file layer, for the tests to race against and kill:
//   lapinor_windows_file_child hold FOLDER   takes FOLDER's lock, says "held", keeps it for ever
//   lapinor_windows_file_child save PATH     saves PATH again and again, a byte said after each
// Its arguments come as UTF-16, so a folder named in any language reaches it whole.
#include <windows.h>
// The shell's command line, after windows.h.
#include <shellapi.h>
// windows.h names its own ReplaceFileW so; the game's is meant here.
#undef ReplaceFile

#include <chrono>
#include <string>

#include "FileChild.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/windows/Wide.h"

namespace {

bool Say(const char* what, DWORD size) {
    DWORD wrote = 0;
    return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), what, size, &wrote, nullptr) != 0;
}

}  // namespace

int main() {
    using namespace lapinor;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) return 2;
    const std::wstring mode = arguments[1];
    const std::string path = platform::Narrow(arguments[2]);
    LocalFree(arguments);

    if (mode == L"hold") {
        const platform::FolderLock lock =
            platform::FolderLock::Take(path, std::chrono::milliseconds(0));
        if (!lock.Held() || !Say("held", 4)) return 3;
        Sleep(INFINITE);
    }
    if (mode == L"save") {
        for (int n = 1;; ++n) {
            std::string error;
            if (!platform::ReplaceFile(path, testing::ChildSave(n), error) || !Say("s", 1)) {
                return 4;
            }
        }
    }
    return 2;
}
