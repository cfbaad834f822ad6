/*
 * Names the new file that stands beside a path until it takes its place, reads a whole file within
 * a limit, and replaces one through such a new file.
 */
#include "platform/Files.h"

#include <new>
#include <string>

#include "platform/FreshFile.h"

namespace lapinor::platform {

std::string FreshName(const std::string& path) {
    return path + ".new";
}

bool ReadWhole(std::FILE* file, std::size_t most, std::string& bytes) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file);
    // A failed ftell gives -1 and is caught with the empty file, before the cast could turn it
    // into a huge size.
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
    // The reason from TakeName stays in `error`; how the clean-up went is not reported.
    std::string ignored;
    RemoveFile(FreshName(path), ignored);
    return false;
}

}  // namespace lapinor::platform
