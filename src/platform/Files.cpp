#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace lapinor::platform {

std::string NativePath(std::string_view gamePath) {
    std::string path(gamePath);
#ifndef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

bool FileExists(std::string_view gamePath) {
    std::error_code error;
    return std::filesystem::is_regular_file(NativePath(gamePath), error);
}

InputFile InputFile::Open(const std::string& nativePath) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        const bool missing = error == ENOENT || error == ENOTDIR;
        return InputFile(missing ? Status::missing : Status::unreadable, -1, error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return InputFile(Status::unreadable, -1, error);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return InputFile(Status::opened, fd, 0);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept
    : status_(other.status_), fd_(other.fd_), error_(other.error_) {
    other.fd_ = -1;
}

std::string InputFile::Reason() const {
    if (error_ == EINVAL) return "not a regular file";
    return std::strerror(error_);
}

std::FILE* InputFile::ReleaseAsStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd_, "rb");
    if (stream != nullptr) fd_ = -1;
    return stream;
}

int InputFile::Release() {
    return std::exchange(fd_, -1);
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string fresh = path + ".new";
    // A new file left by a save that was cut short goes first. Creating it exclusively and never
    // through a link means a planted "settings.dat.new" pointing elsewhere cannot make the save
    // overwrite that other file.
    ::unlink(fresh.c_str());
    int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    errno = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == bytes.size() && ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno != 0 ? errno : EIO);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && std::rename(fresh.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) ::unlink(fresh.c_str());
    return ok;
}

}  // namespace lapinor::platform
