#include "platform/FolderLock.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <thread>

#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

// Often enough that a waiting copy goes on soon after the other lets go, seldom enough to cost
// nothing while it waits.
constexpr std::chrono::milliseconds kRetryEvery{10};

// Windows locks files, not folders: the lock is on this hidden file in the folder. It stays after
// the lock goes, since removing it would let a copy that opened it before lock the old file while
// a third locks a new one.
constexpr wchar_t kLockFile[] = L"lapinor.lock";

// Another copy holds the lock, or has the file open for a moment.
bool HeldByAnother(DWORD error) {
    return error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION;
}

}  // namespace

FolderLock FolderLock::Take(const std::string& folder, std::chrono::milliseconds patience) {
    const std::wstring path = folder.empty() ? kLockFile : Widen(folder) + L"\\" + kLockFile;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
        DWORD error = 0;
        if (file == INVALID_HANDLE_VALUE) {
            error = GetLastError();
        } else {
            OVERLAPPED whole{};
            if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                           &whole) != 0) {
                // The descriptor owns the handle; closing it, or the end of the process however
                // it comes, lets go of the lock.
                const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY);
                if (fd >= 0) return FolderLock(fd, false, 0);
                error = ERROR_TOO_MANY_OPEN_FILES;
            } else {
                error = GetLastError();
            }
            CloseHandle(file);
        }
        if (!HeldByAnother(error)) return FolderLock(-1, false, static_cast<int>(error));
        if (std::chrono::steady_clock::now() >= deadline) {
            return FolderLock(-1, true, static_cast<int>(error));
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_), busy_(other.busy_), error_(other.error_) {
    other.fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) _close(fd_);  // closing lets go of the lock
}

std::string FolderLock::Reason() const {
    if (busy_) return "another copy of the game is changing it";
    return SystemMessage(static_cast<DWORD>(error_));
}

}  // namespace lapinor::platform
