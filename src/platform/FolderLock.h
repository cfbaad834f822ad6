#pragma once

#include <chrono>
#include <string>

namespace lapinor::platform {

// An advisory lock on a folder, held until the object goes. Two copies of the game that would
// change the same files there (two level commands, two games saving the hall of fame) each take
// it first, so the second waits for the first to finish instead of mixing their steps. The lock
// is the system's, so a copy that is killed lets go of it at once: on the desktop flock on the
// folder itself, which leaves no file behind; on Windows, which locks only files, LockFileEx on a
// hidden file in the folder, "lapinor.lock", which stays there.
class FolderLock {
  public:
    // Waits up to `patience` for the folder. Not Held() when the folder cannot be opened or
    // another copy keeps it longer than that; Reason() then says which.
    static FolderLock Take(const std::string& folder, std::chrono::milliseconds patience);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

    bool Held() const { return fd_ >= 0; }
    // Another copy held the folder all the while.
    bool Busy() const { return busy_; }
    std::string Reason() const;

  private:
    // `fd` a descriptor of the C runtime on every system; `error` an errno, or on Windows a
    // GetLastError() code.
    FolderLock(int fd, bool busy, int error) : fd_(fd), busy_(busy), error_(error) {}

    int fd_;
    bool busy_;
    int error_;
};

}  // namespace lapinor::platform
