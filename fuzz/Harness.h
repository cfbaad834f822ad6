#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What every loader harness shares: the game folder an input is played in, the record of the
// paths the game opens, and the way a broken property ends the run.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace lapinor::fuzz {

// Empties the game folder and makes its four data folders (system, levels, sounds, skins) again.
// The folder is a fresh temporary one, made on the first call and the working directory of the
// process from then on, so the game's relative paths all land in it.
void FreshGameFolder();
// A file of the game folder, by its path on this system ("system/settings.dat").
void WriteGameFile(const std::string& path, std::string_view bytes);
std::string ReadGameFile(const std::string& path);

// Records every path the game opens (open, openat, fopen and their 64-bit names, rename and
// unlink) while the object lives.
class OpenedPaths {
  public:
    OpenedPaths();
    ~OpenedPaths();
    OpenedPaths(const OpenedPaths&) = delete;
    OpenedPaths& operator=(const OpenedPaths&) = delete;

    const std::vector<std::string>& Paths() const;
};

// Whether the game reaching for `path` stays inside the game folder: a relative path that is
// lexically normal and does not climb out with "..", or an absolute one under the folder.
bool InsideGameFolder(const std::string& path);
// Fails when any recorded path leads outside the game folder.
void RequireInsideGameFolder(const OpenedPaths& opened);

// Counts the bytes allocated and not yet freed while the object lives, and the most of them at
// any moment. Only the fuzz build, whose sanitizer reports every allocation, can count; a replay
// in the normal build counts nothing and finds a peak of 0.
class AllocationPeak {
  public:
    AllocationPeak();
    ~AllocationPeak();
    AllocationPeak(const AllocationPeak&) = delete;
    AllocationPeak& operator=(const AllocationPeak&) = delete;

    std::int64_t Bytes() const;
};

// Says which property broke and stops the process the way a crash would, so the fuzzer keeps
// the input.
[[noreturn]] void Fail(std::string_view property, std::string_view detail = {});
inline void Require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (!holds) Fail(property, detail);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace lapinor::fuzz
