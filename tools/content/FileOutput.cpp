/*
 * Writes the bytes to a ".part" file beside the target and then renames it into place, so the
 * target's name is not given to a file whose writing was seen to fail.
 */
#include "FileOutput.h"

#include <fstream>
#include <system_error>

namespace lapinor::content {

namespace {

bool WriteBytes(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::filesystem::path partial = path;
    partial += ".part";
    {
        // The enclosing block ends the stream's life, closing the file before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data, static_cast<std::streamsize>(size));
        // Leaves the target untouched, though the partial file stays behind.
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view text) {
    return WriteBytes(path, text.data(), text.size());
}

}  // namespace lapinor::content
