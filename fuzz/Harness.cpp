#include "Harness.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lapinor::fuzz {
namespace {

namespace fs = std::filesystem;

// The temporary game folder of this process; it goes when the process ends normally. A crash
// leaves it behind, which is why the fuzz run points TMPDIR into its own build folder.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "lapinor-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) Fail("a game folder can be made", pattern);
        path_ = fs::absolute(pattern);
        fs::current_path(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::current_path(path_.parent_path(), ignored);
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

const fs::path& GameFolder() {
    static const TemporaryFolder folder;
    return folder.Path();
}

struct Recorder {
    bool on = false;
    std::vector<std::string> paths;
};

Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

void Note(const char* path) {
    Recorder& recorder = TheRecorder();
    if (recorder.on) recorder.paths.emplace_back(path != nullptr ? path : "");
}

// The sanitizer's reports of every allocation, there only in the fuzz build.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                              void (*)(const volatile void*)) __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void*) __attribute__((weak));
}

// Plain atomics rather than a function's static: the hooks run inside malloc, where a guarded
// first use could allocate.
std::atomic<bool> countingAllocations{false};
std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void CountAllocation(const volatile void*, std::size_t size) {
    if (!countingAllocations.load(std::memory_order_relaxed)) return;
    const std::int64_t live = liveBytes += static_cast<std::int64_t>(size);
    std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
}

void CountRelease(const volatile void* block) {
    if (block == nullptr || !countingAllocations.load(std::memory_order_relaxed)) return;
    liveBytes -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(block));
}

// Bytes of a file name or a line as they can be read in a report.
std::string Printable(std::string_view bytes) {
    std::string shown;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace

void FreshGameFolder() {
    const fs::path& root = GameFolder();
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        fs::remove_all(entry.path(), ignored);
    }
    for (const char* sub : {"system", "levels", "sounds", "skins"}) {
        fs::create_directory(root / sub);
    }
}

void WriteGameFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(GameFolder() / path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "the harness can write its input", path);
}

std::string ReadGameFile(const std::string& path) {
    std::ifstream in(GameFolder() / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

OpenedPaths::OpenedPaths() {
    GameFolder();
    TheRecorder().paths.clear();
    TheRecorder().on = true;
}

OpenedPaths::~OpenedPaths() {
    TheRecorder().on = false;
}

const std::vector<std::string>& OpenedPaths::Paths() const {
    return TheRecorder().paths;
}

bool InsideGameFolder(const std::string& path) {
    if (path.empty()) return false;
    const fs::path p(path);
    if (p != p.lexically_normal()) return false;
    if (p.is_absolute()) {
        const fs::path relative = p.lexically_relative(GameFolder());
        return !relative.empty() && *relative.begin() != "..";
    }
    return *p.begin() != "..";
}

void RequireInsideGameFolder(const OpenedPaths& opened) {
    for (const std::string& path : opened.Paths()) {
        Require(InsideGameFolder(path), "every path opened stays inside the game folder", path);
    }
}

AllocationPeak::AllocationPeak() {
    static const bool hooked =
        __sanitizer_install_malloc_and_free_hooks != nullptr &&
        __sanitizer_get_allocated_size != nullptr &&
        __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease) != 0;
    liveBytes = 0;
    peakBytes = 0;
    countingAllocations = hooked;
}

AllocationPeak::~AllocationPeak() {
    countingAllocations = false;
}

std::int64_t AllocationPeak::Bytes() const {
    return peakBytes;
}

void Fail(std::string_view property, std::string_view detail) {
    std::fprintf(stderr, "\n*** Property broken: %s\n", std::string(property).c_str());
    if (!detail.empty()) std::fprintf(stderr, "*** Found: %s\n", Printable(detail).c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace lapinor::fuzz

// The link renames the game library's calls to these functions (-Wl,--wrap=NAME) so that each
// path reaches the recorder before the call goes on to the C library.
extern "C" {

int __real_open(const char* path, int flags, ...);
int __real_open64(const char* path, int flags, ...);
int __real_openat(int dir, const char* path, int flags, ...);
int __real_openat64(int dir, const char* path, int flags, ...);
std::FILE* __real_fopen(const char* path, const char* mode);
std::FILE* __real_fopen64(const char* path, const char* mode);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);

}  // extern "C"

namespace {

// The third argument of open is there only when the call creates a file.
bool TakesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

}  // namespace

#define LAPINOR_MODE_AFTER(last)     \
    mode_t mode = 0;                 \
    if (TakesMode(flags)) {          \
        std::va_list rest;           \
        va_start(rest, last);        \
        mode = va_arg(rest, mode_t); \
        va_end(rest);                \
    }

extern "C" {

int __wrap_open(const char* path, int flags, ...) {
    LAPINOR_MODE_AFTER(flags)
    lapinor::fuzz::Note(path);
    return __real_open(path, flags, mode);
}

int __wrap_open64(const char* path, int flags, ...) {
    LAPINOR_MODE_AFTER(flags)
    lapinor::fuzz::Note(path);
    return __real_open64(path, flags, mode);
}

int __wrap_openat(int dir, const char* path, int flags, ...) {
    LAPINOR_MODE_AFTER(flags)
    lapinor::fuzz::Note(path);
    return __real_openat(dir, path, flags, mode);
}

int __wrap_openat64(int dir, const char* path, int flags, ...) {
    LAPINOR_MODE_AFTER(flags)
    lapinor::fuzz::Note(path);
    return __real_openat64(dir, path, flags, mode);
}

std::FILE* __wrap_fopen(const char* path, const char* mode) {
    lapinor::fuzz::Note(path);
    return __real_fopen(path, mode);
}

std::FILE* __wrap_fopen64(const char* path, const char* mode) {
    lapinor::fuzz::Note(path);
    return __real_fopen64(path, mode);
}

int __wrap_rename(const char* from, const char* to) {
    lapinor::fuzz::Note(from);
    lapinor::fuzz::Note(to);
    return __real_rename(from, to);
}

int __wrap_unlink(const char* path) {
    lapinor::fuzz::Note(path);
    return __real_unlink(path);
}

// A save waits for the disk; a fuzz run has no power cut to survive, and saving twice an input
// at the disk's pace would leave it a few dozen inputs a second.
int __wrap_fsync(int fd) {
    return ::fcntl(fd, F_GETFD) == -1 ? -1 : 0;
}

}  // extern "C"
