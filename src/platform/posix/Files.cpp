/*
 * Reads regular files through an owned descriptor and replaces files in steps on a POSIX system. A
 * replacement is first written whole under a second name by WriteFresh, then TakeName renames it
 * over the real one, and SyncFolder makes that rename last. Until the rename the old file stays
 * untouched, so the steps must run in this order. Failures come back as system error text, not as
 * exceptions.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FreshFile.h"

namespace lapinor::platform {
namespace {

// Shared by every InputFile::Open; while it is null, opening skips that step.
BringFileBytes bringFileBytes = nullptr;

}  // namespace

void SetBringFileBytes(BringFileBytes bring) {
    bringFileBytes = bring;
}

std::string NativePath(std::string_view gamePath) {
    std::string path(gamePath);
#ifndef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

bool FileExists(std::string_view gamePath) {
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined reads as false.
    return std::filesystem::is_regular_file(NativePath(gamePath), error);
}

InputFile InputFile::Open(const std::string& nativePath) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR counts as missing too: for "a/b" where "a" is a plain file, nothing can exist
        // under that name.
        const bool missing = error == ENOENT || error == ENOTDIR;
        return InputFile(missing ? Status::missing : Status::unreadable, -1, error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Reason() turns EINVAL into its own wording, while a directory keeps the system's text
        // for EISDIR.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return InputFile(Status::unreadable, -1, error);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Runs only once the descriptor is known to be a regular file; a refusal is reported as EIO.
    if (bringFileBytes != nullptr && !bringFileBytes(fd)) {
        ::close(fd);
        return InputFile(Status::unreadable, -1, EIO);
    }
    return InputFile(Status::opened, fd, 0);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept
    : status_(other.status_), fd_(other.fd_), error_(other.error_) {
    // The moved-from object must give up the descriptor, or both destructors would close it.
    other.fd_ = -1;
}

std::string InputFile::Reason() const {
    if (status_ == Status::unreadable && error_ == EINVAL) return "not a regular file";
    return std::strerror(error_);
}

// Returns 0 at the end of the file; a count below the span's size is not yet the end. A failure
// replaces error_, so Reason() then explains the read.
std::optional<std::size_t> InputFile::Read(std::span<char> into) {
    // A file that did not open keeps the reason it did not.
    if (!IsOpen()) return std::nullopt;
    for (;;) {
        const ssize_t got = ::read(fd_, into.data(), into.size());
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            error_ = errno;
            return std::nullopt;
        }
    }
}

std::FILE* InputFile::ReleaseAsStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd_, "rb");
    // The stream now owns the descriptor and the caller closes it with fclose, even after this
    // object is gone. If fdopen failed, the destructor still closes it.
    if (stream != nullptr) fd_ = -1;
    return stream;
}

namespace {

// One write may take only part: of 65536 bytes with 40000 taken, the next pass offers 25536 from
// offset 40000.
bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Streams the regular file at `from` into `fd`.
bool CopyInto(int fd, const std::string& from, std::string& error) {
    InputFile source = InputFile::Open(from);
    if (!source.IsOpen()) {
        error = from + ": " + source.Reason();
        return false;
    }
    std::vector<char> block(1 << 16);
    for (;;) {
        const std::optional<std::size_t> got = source.Read(block);
        if (!got) {
            error = from + ": " + source.Reason();
            return false;
        }
        if (*got == 0) return true;
        // Cleared so that a write failing without setting errno is not blamed on an older error;
        // WriteFresh then reports EIO.
        errno = 0;
        if (!WriteAll(fd, block.data(), *got)) return false;
    }
}

}  // namespace

// `from` is read only when `bytes` is null, and must then be set. `error` should come in empty,
// since text already there is kept over a write's own reason.
bool WriteFresh(const std::string& path, const std::string* bytes, const std::string* from,
                bool clearLeftover, std::string& error) {
    const std::string fresh = FreshName(path);
    // A new file left by a save that was cut short goes first. Creating it exclusively and never
    // through a link means a planted "settings.dat.new" pointing elsewhere cannot make the save
    // overwrite that other file.
    if (clearLeftover) ::unlink(fresh.c_str());
    int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    errno = 0;
    bool ok =
        bytes != nullptr ? WriteAll(fd, bytes->data(), bytes->size()) : CopyInto(fd, *from, error);
    // The data must reach the disk before TakeName, or a crash could leave the real name on an
    // incomplete file.
    if (ok) ok = ::fsync(fd) == 0;
    if (!ok && error.empty()) error = std::strerror(errno != 0 ? errno : EIO);
    // Closing can report a late write error; an earlier failure keeps its own message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) ::unlink(fresh.c_str());
    return ok;
}

bool TakeName(const std::string& path, std::string& error) {
    if (std::rename(FreshName(path).c_str(), path.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}

bool RemoveFile(const std::string& path, std::string& error) {
    // A file already gone counts as removed.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = std::strerror(errno);
    return false;
}

Presence PresenceOf(const std::string& path, std::string& error) {
    struct stat info {};
    // lstat does not follow links, so a link to a regular file is `other`.
    if (::lstat(path.c_str(), &info) == 0) {
        return S_ISREG(info.st_mode) ? Presence::file : Presence::other;
    }
    if (errno == ENOENT) return Presence::none;
    error = std::strerror(errno);
    return Presence::unknown;
}

// The renames themselves reach the disk once the folder holding them is synced.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the caller is not told when the folder cannot be opened or synced.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace lapinor::platform
