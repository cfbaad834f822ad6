#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lapinor::platform {

// Whether the system the game runs on writes paths the Windows way (backslashes, drive letters),
// for what the game tells its player about where files are.
#ifdef _WIN32
constexpr bool kWindowsPaths = true;
#else
constexpr bool kWindowsPaths = false;
#endif

// The game names its files the Windows way ("system\settings.dat"); this is the one place that
// turns such a name into a path of the system it runs on.
std::string NativePath(std::string_view gamePath);
bool FileExists(std::string_view gamePath);

// A back end whose file system keeps some files' bytes elsewhere until they are read (the page
// hands its larger content files to the browser) names here what brings them back: every file
// InputFile::Open opens is handed to it by descriptor, and reads as unreadable when it answers
// false. Nothing is brought where no back end names anything.
using BringFileBytes = bool (*)(int descriptor);
void SetBringFileBytes(BringFileBytes bring);

// One of the game's files opened for reading. Every file the game reads is opened here, and only
// a regular file is opened: a FIFO or a device planted under a game file's name would hold the
// game forever in `open`, or feed it without end.
class InputFile {
  public:
    enum class Status { opened, missing, unreadable };

    static InputFile Open(const std::string& nativePath);
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&&) = delete;
    InputFile(const InputFile&) = delete;

    Status Result() const { return status_; }
    bool IsOpen() const { return status_ == Status::opened; }
    // Why it did not open, or why the last read failed, for a message.
    std::string Reason() const;
    // Reads on from where the last read stopped, up to `into.size()` bytes, and again when a
    // signal cuts a read short: how many bytes came, 0 at the end of the file, nothing when the
    // file did not open or cannot be read (Reason() then says why).
    std::optional<std::size_t> Read(std::span<char> into);
    // For a back end whose system calls need the descriptor itself (a decoder's seeks, the
    // browser's file system); the game's own readers use Read.
    int Descriptor() const { return fd_; }
    // Hands the open file over as a stream the caller closes; null when it is not open.
    std::FILE* ReleaseAsStream();

  private:
    // `error` an errno, or on Windows a GetLastError() code.
    InputFile(Status status, int fd, int error) : status_(status), fd_(fd), error_(error) {}

    Status status_;
    int fd_;
    int error_;
};

// The whole of an open file, read from its start, when it holds at most `most` bytes; false for a
// larger, empty or unreadable one, before anything is allocated for it.
bool ReadWhole(std::FILE* file, std::size_t most, std::string& bytes);

// Replaces the file with `bytes` so that it is either the old file or the whole new one, never a
// part: the bytes go to a new file beside it, reach the disk, and then take its name. False with
// a reason when that cannot be done; the old file is then as it was.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error);

// Makes the files the game has just written last beyond this run: the disk keeps them on the
// desktop, and nothing more is done; a web page copies its player's folder to the browser's
// storage.
void KeepWrittenFiles();

// A file that several copies of the game write, each adding what it made to what the others
// saved (the hall of fame). `update` reads the file at `path` as it is and writes it anew, and no
// other copy writes it in between: on the desktop the folder is locked meanwhile (waiting up to
// `patience` for another copy, then going ahead alone), in the browser the read and the write are
// one transaction of its storage. `kept` then hears whether what `update` wrote is kept: at once
// on the desktop, once the storage holds it in the browser, where it may come later. An update
// that wrote nothing answers false and is not kept; in the browser, so does one that a later
// update took the place of before it ran. Both are called on the game's own thread.
void UpdateSharedFile(const std::string& path, std::chrono::milliseconds patience,
                      std::function<bool()> update, std::function<void(bool kept)> kept);

}  // namespace lapinor::platform
