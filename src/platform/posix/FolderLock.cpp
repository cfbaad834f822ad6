#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace lapinor::platform {
namespace {

// Often enough that a waiting copy goes on soon after the other lets go, seldom enough to cost
// nothing while it waits.
constexpr std::chrono::milliseconds kRetryEvery{10};

}  // namespace

FolderLock FolderLock::Take(const std::string& folder, std::chrono::milliseconds patience) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FolderLock(-1, false, errno);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock(fd, false, 0);
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(fd);
            return FolderLock(-1, false, error);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return FolderLock(-1, true, error);
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_), busy_(other.busy_), error_(other.error_) {
    other.fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

std::string FolderLock::Reason() const {
    if (busy_) return "another copy of the game is changing it";
    return std::strerror(error_);
}

}  // namespace lapinor::platform
