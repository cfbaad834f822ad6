#include "platform/Files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/FreshFile.h"
#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

// InputFile's own reason for a name that is there but is no file of the disk: a folder, a device
// ("NUL", "CON", "COM1") or a pipe. Not a code Windows itself gives for opening a file.
constexpr DWORD kNotARegularFile = ERROR_BAD_FILE_TYPE;

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Only a file on a disk: a device answers FILE_TYPE_CHAR, a pipe FILE_TYPE_PIPE, and a folder
// opens only with backup semantics, which are not asked for.
bool IsRegularFile(HANDLE file) {
    if (GetFileType(file) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file, &info) != 0 &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// The game's paths are the Windows way already.
std::string NativePath(std::string_view gamePath) {
    return std::string(gamePath);
}

// A device name ("NUL", "COM1") has attributes as a file has: only opening it tells what it is.
// The open asks for no access, which reads nothing and connects to no pipe.
bool FileExists(std::string_view gamePath) {
    const std::wstring path = Widen(NativePath(gamePath));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    HANDLE file =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool regular = IsRegularFile(file);
    CloseHandle(file);
    return regular;
}

InputFile InputFile::Open(const std::string& nativePath) {
    const std::wstring path = Widen(nativePath);
    // Shared for writing and deleting too, so that another copy of the game can still replace
    // the file while this one reads it.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return InputFile(Status::missing, -1, static_cast<int>(error));
        }
        const bool folder = error == ERROR_ACCESS_DENIED && IsFolder(path);
        return InputFile(Status::unreadable, -1,
                         static_cast<int>(folder ? kNotARegularFile : error));
    }
    if (!IsRegularFile(file)) {
        CloseHandle(file);
        return InputFile(Status::unreadable, -1, static_cast<int>(kNotARegularFile));
    }
    // A descriptor of the C runtime, in binary mode, for the readers that take one; it owns the
    // handle from here on. The handle was made not to be inherited.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY);
    if (fd < 0) {
        CloseHandle(file);
        return InputFile(Status::unreadable, -1, static_cast<int>(ERROR_TOO_MANY_OPEN_FILES));
    }
    return InputFile(Status::opened, fd, 0);
}

InputFile::~InputFile() {
    if (fd_ >= 0) _close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept
    : status_(other.status_), fd_(other.fd_), error_(other.error_) {
    other.fd_ = -1;
}

std::string InputFile::Reason() const {
    if (static_cast<DWORD>(error_) == kNotARegularFile) return "not a regular file";
    return SystemMessage(static_cast<DWORD>(error_));
}

std::optional<std::size_t> InputFile::Read(std::span<char> into) {
    if (!IsOpen()) return std::nullopt;
    const DWORD most = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1u << 30));
    DWORD got = 0;
    if (ReadFile(HandleOf(fd_), into.data(), most, &got, nullptr) != 0) return got;
    error_ = static_cast<int>(GetLastError());
    return std::nullopt;
}

std::FILE* InputFile::ReleaseAsStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = _fdopen(fd_, "rb");
    if (stream != nullptr) fd_ = -1;
    return stream;
}

namespace {

bool WriteAll(HANDLE file, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const DWORD most = static_cast<DWORD>(std::min<std::size_t>(size - written, 1u << 30));
        DWORD wrote = 0;
        if (WriteFile(file, data + written, most, &wrote, nullptr) == 0 || wrote == 0) {
            return false;
        }
        written += wrote;
    }
    return true;
}

// Streams the regular file at `from` into `file`.
bool CopyInto(HANDLE file, const std::string& from, std::string& error) {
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
        if (!WriteAll(file, block.data(), *got)) {
            error = SystemMessage(GetLastError());
            return false;
        }
    }
}

}  // namespace

bool WriteFresh(const std::string& path, const std::string* bytes, const std::string* from,
                bool clearLeftover, std::string& error) {
    const std::wstring fresh = Widen(FreshName(path));
    // A new file left by a save that was cut short goes first. Creating it only where nothing is,
    // and never through a link, means a planted "settings.dat.new" leading elsewhere cannot make
    // the save overwrite that other file.
    if (clearLeftover) DeleteFileW(fresh.c_str());
    HANDLE file = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = SystemMessage(GetLastError());
        return false;
    }
    bool ok = bytes != nullptr ? WriteAll(file, bytes->data(), bytes->size())
                               : CopyInto(file, *from, error);
    if (ok) ok = FlushFileBuffers(file) != 0;
    if (!ok && error.empty()) error = SystemMessage(GetLastError());
    CloseHandle(file);
    if (!ok) DeleteFileW(fresh.c_str());
    return ok;
}

// MoveFileExW replaces the file in one step, as a rename does (std::rename would refuse to
// replace it), and with write-through returns only once the new name is on the disk.
bool TakeName(const std::string& path, std::string& error) {
    if (MoveFileExW(Widen(FreshName(path)).c_str(), Widen(path).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return true;
    }
    error = SystemMessage(GetLastError());
    return false;
}

bool RemoveFile(const std::string& path, std::string& error) {
    if (DeleteFileW(Widen(path).c_str()) != 0) return true;
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return true;
    error = SystemMessage(code);
    return false;
}

Presence PresenceOf(const std::string& path, std::string& error) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return Presence::none;
        error = SystemMessage(code);
        return Presence::unknown;
    }
    constexpr DWORD kNotAFile =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    return (attributes & kNotAFile) == 0 ? Presence::file : Presence::other;
}

// Each rename was written through already (TakeName).
void SyncFolder(const std::string&) {}

}  // namespace lapinor::platform
