/*
 * Opens and reads the game's files, and rewrites them through a new file beside the target.
 * InputFile owns a descriptor until it is released. A single save (ReplaceFile) and a change of
 * several files (FileChanges) share WriteFresh, which fills and syncs the new file, and TakeName,
 * which renames it into place. Apply puts a journal between the two when one was named, and
 * FinishChanges reads it back to repeat the steps. The order of contents, journal, names and
 * journal removal is what makes an interrupted change possible to finish.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lapinor::platform {

namespace fs = std::filesystem;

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
    // Opening a folder for reading succeeds, so the kind is checked here, on the descriptor rather
    // than the path, which could name something else by now.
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
    // Leaves one owner, so the descriptor is closed once. `status_` tells how the opening went and
    // stays as it was after a move or a release.
    other.fd_ = -1;
}

std::string InputFile::Reason() const {
    if (error_ == EINVAL) return "not a regular file";
    return std::strerror(error_);
}

std::FILE* InputFile::ReleaseAsStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd_, "rb");
    // The stream owns the descriptor from here, and closing it twice could close an unrelated file
    // that got the same number. When fdopen fails, it stays here for the destructor.
    if (stream != nullptr) fd_ = -1;
    return stream;
}

int InputFile::Release() {
    return std::exchange(fd_, -1);
}

namespace {

// FinishChanges finds leftovers by this same suffix. Staying in the target's folder keeps the new
// file on the same file system, which the rename needs.
std::string FreshName(const std::string& path) {
    return path + ".new";
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        // One write may take only part of the data, so the loop goes on from `written`; a result
        // of 0 counts as failure, or the loop might never end.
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
        ssize_t n = ::read(source.Descriptor(), block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = from + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        // A write that takes 0 bytes sets no errno; clearing it first lets WriteFresh tell that
        // case, which it reports as EIO, from a stale error.
        errno = 0;
        if (!WriteAll(fd, block.data(), static_cast<std::size_t>(n))) return false;
    }
}

// Writes the whole new file beside `path`, from `bytes` or a copy of the file `from`, and waits
// until it is on the disk. False with a reason; nothing is then left beside it.
bool WriteFresh(const std::string& path, const std::string* bytes, const std::string* from,
                bool clearLeftover, std::string& error) {
    const std::string fresh = FreshName(path);
    // A new file left by a save that was cut short goes first. Creating it exclusively and never
    // through a link means a planted "settings.dat.new" pointing elsewhere cannot make the save
    // overwrite that other file.
    if (clearLeftover) ::unlink(fresh.c_str());
    int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // When the name is taken this returns at once, without the unlink below, so a new file that
    // belongs to another change stays.
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    errno = 0;
    bool ok =
        bytes != nullptr ? WriteAll(fd, bytes->data(), bytes->size()) : CopyInto(fd, *from, error);
    // The contents must reach the disk before the rename does, or a crash could leave the name on
    // an empty or partial file.
    if (ok) ok = ::fsync(fd) == 0;
    // An empty `error` means a system call on the new file failed; CopyInto has already filled it
    // when the source was at fault.
    if (!ok && error.empty()) error = std::strerror(errno != 0 ? errno : EIO);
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

// The renames themselves reach the disk once the folder holding them is synced.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReadWhole(std::FILE* file, std::size_t most, std::string& bytes) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file);
    if (size <= 0 || static_cast<unsigned long>(size) > most ||
        std::fseek(file, 0, SEEK_SET) != 0) {
        return false;
    }
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
    if (!WriteFresh(path, &bytes, nullptr, true, error)) return false;
    if (TakeName(path, error)) return true;
    ::unlink(FreshName(path).c_str());
    return false;
}

void FileChanges::Write(std::string path, std::string bytes) {
    steps_.push_back({Step::Kind::write, std::move(path), std::move(bytes)});
}

void FileChanges::Copy(std::string path, std::string from) {
    steps_.push_back({Step::Kind::copy, std::move(path), std::move(from)});
}

void FileChanges::Remove(std::string path) {
    steps_.push_back({Step::Kind::remove, std::move(path), {}});
}

bool FileChanges::WriteJournal(std::string& error) const {
    const fs::path folder = fs::path(journal_).parent_path();
    std::string lines;
    for (const Step& step : steps_) {
        const fs::path path(step.path);
        // The journal holds bare names, so a step elsewhere would be finished in the wrong folder.
        // Paths are compared as written: "./data" and "data" differ.
        if (path.parent_path() != folder) {
            error = step.path + ": not in the folder of " + journal_;
            return false;
        }
        // Writes and copies look alike here because their bytes already wait in the new file:
        // writing lev13.res and removing lev14.res gives "rename lev13.res" and "remove
        // lev14.res".
        lines += step.kind == Step::Kind::remove ? "remove " : "rename ";
        lines += path.filename().string() + "\n";
    }
    std::string reason;
    if (!WriteFresh(journal_, &lines, nullptr, false, reason)) {
        error = journal_ + ": " + reason;
        return false;
    }
    if (!TakeName(journal_, reason)) {
        ::unlink(FreshName(journal_).c_str());
        error = journal_ + ": " + reason;
        return false;
    }
    // The journal's name has to survive a crash before the first step takes effect.
    SyncFolder(folder.string());
    return true;
}

bool FileChanges::Apply(std::string& error) {
    std::size_t written = 0;
    for (; written < steps_.size(); ++written) {
        const Step& step = steps_[written];
        if (step.kind == Step::Kind::remove) continue;
        const bool copy = step.kind == Step::Kind::copy;
        std::string reason;
        if (!WriteFresh(step.path, copy ? nullptr : &step.bytesOrSource,
                        copy ? &step.bytesOrSource : nullptr, false, reason)) {
            error = step.path + ": " + reason;
            break;
        }
    }
    // WriteJournal runs only when the new files are all ready; if it fails, `done` stays 0 and
    // they are cleared below.
    const bool journaled = written == steps_.size() && !journal_.empty() && WriteJournal(error);
    std::size_t done = 0;
    if (written == steps_.size() && (journal_.empty() || journaled)) {
        for (; done < steps_.size(); ++done) {
            const Step& step = steps_[done];
            std::string reason;
            const bool ok = step.kind == Step::Kind::remove
                                ? ::unlink(step.path.c_str()) == 0 || errno == ENOENT
                                : TakeName(step.path, reason);
            if (!ok) {
                error = step.path + ": " + (reason.empty() ? std::strerror(errno) : reason);
                break;
            }
        }
    }
    // Once the journal is there, the new files not yet named are the change's to finish.
    for (std::size_t i = journaled ? written : done; i < written; ++i) {
        // With steps write A, remove B, write C and no room for C, `written` is 2 and `done` is 0:
        // A's new file goes, B has none, and WriteFresh has cleared C's itself.
        if (steps_[i].kind != Step::Kind::remove) ::unlink(FreshName(steps_[i].path).c_str());
    }
    std::string synced;
    for (std::size_t i = 0; i < done; ++i) {
        std::string folder = fs::path(steps_[i].path).parent_path().string();
        if (folder == synced) continue;
        SyncFolder(folder);
        synced = std::move(folder);
    }
    // The journal has to outlast the renames: were its removal on the disk first, a crash could
    // lose a rename with nothing left to redo it.
    if (journaled && done == steps_.size() && ::unlink(journal_.c_str()) == 0) {
        SyncFolder(fs::path(journal_).parent_path().string());
    }
    return done == steps_.size();
}

namespace {

// Far more than the longest change of a level set (every level moved down a number) takes.
constexpr std::size_t kLongestJournal = 16384;

bool BareName(std::string_view name) {
    // The length 3 makes the NUL part of the set; a name holding one would be cut short when
    // passed on as a C string.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The step on one line of a journal, if it is one whose name `known` accepts.
std::optional<JournalStep> StepOn(std::string_view line, bool (*known)(std::string_view)) {
    constexpr std::pair<std::string_view, JournalStep::Kind> kWords[] = {
        {"rename ", JournalStep::Kind::rename}, {"remove ", JournalStep::Kind::remove}};
    for (const auto& [word, kind] : kWords) {
        // "rename lev13.res" yields the name lev13.res. A line shorter than the word does not
        // match, since substr stops at its end.
        if (line.substr(0, word.size()) != word) continue;
        const std::string_view name = line.substr(word.size());
        if (!BareName(name) || !known(name)) return std::nullopt;
        return JournalStep{kind, std::string(name)};
    }
    return std::nullopt;
}

}  // namespace

JournalState ReadJournal(const std::string& path, bool (*known)(std::string_view name),
                         std::vector<JournalStep>& steps, std::string& error) {
    steps.clear();
    InputFile file = InputFile::Open(path);
    if (file.Result() == InputFile::Status::missing) return JournalState::none;
    if (!file.IsOpen()) {
        error = file.Reason();
        return JournalState::damaged;
    }
    // The extra byte reveals a journal over the limit without asking for its size: 16385 bytes
    // read means too long, while 16384 still passes.
    std::string text(kLongestJournal + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t n = ::read(file.Descriptor(), text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return JournalState::damaged;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    text.resize(filled);
    if (filled > kLongestJournal) {
        error = "longer than any change";
        return JournalState::damaged;
    }
    // The closing newline also guarantees that each find below succeeds, so `end + 1` never wraps.
    if (text.empty() || text.back() != '\n') {
        error = "cut short";
        return JournalState::damaged;
    }
    std::string_view rest(text);
    for (std::size_t line = 1; !rest.empty(); ++line) {
        const std::size_t end = rest.find('\n');
        const std::optional<JournalStep> step = StepOn(rest.substr(0, end), known);
        if (!step) {
            steps.clear();
            error = "line " + std::to_string(line) + " is not a step of a change";
            return JournalState::damaged;
        }
        steps.push_back(*step);
        rest.remove_prefix(end + 1);
    }
    return JournalState::read;
}

bool FinishChanges(const std::string& folder, const std::string& journalName,
                   bool (*known)(std::string_view name), std::string& error) {
    const std::string journal = (fs::path(folder) / journalName).string();
    std::vector<JournalStep> steps;
    std::string reason;
    const JournalState state = ReadJournal(journal, known, steps, reason);
    if (state == JournalState::damaged) {
        error = journal + ": " + reason;
        return false;
    }
    // Without a journal `steps` is empty and this does nothing. A failed step returns with the
    // journal in place, so the next call starts over and passes what is already done.
    for (const JournalStep& step : steps) {
        const std::string path = (fs::path(folder) / step.name).string();
        if (step.kind == JournalStep::Kind::remove) {
            if (::unlink(path.c_str()) == 0 || errno == ENOENT) continue;
            error = path + ": " + std::strerror(errno);
            return false;
        }
        struct stat fresh {};
        // lstat looks at the name itself, so a link is refused below rather than renamed into
        // place.
        if (::lstat(FreshName(path).c_str(), &fresh) != 0) {
            if (errno == ENOENT) continue;  // its name taken already
            error = FreshName(path) + ": " + std::strerror(errno);
            return false;
        }
        if (!S_ISREG(fresh.st_mode)) {
            error = FreshName(path) + ": not a file a change wrote";
            return false;
        }
        if (!TakeName(path, reason)) {
            error = path + ": " + reason;
            return false;
        }
    }
    if (state == JournalState::read) SyncFolder(folder);

    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        const fs::path name = entry.path().filename();
        // For "lev13.res.new" the extension is ".new" and the stem is lev13.res, which is what
        // `known` judges.
        if (name.extension() != ".new") continue;
        const std::string base = name.stem().string();
        if (base == journalName || known(base)) ::unlink(entry.path().c_str());
    }
    // Comes last, after the steps and the sweep, so an interruption up to here leaves the journal
    // and the whole can be run again.
    if (state == JournalState::read) {
        if (::unlink(journal.c_str()) != 0) {
            error = journal + ": " + std::strerror(errno);
            return false;
        }
        SyncFolder(folder);
    }
    return true;
}

}  // namespace lapinor::platform
