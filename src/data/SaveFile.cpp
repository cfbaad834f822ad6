/*
 * Maps the game path to a writable system path and hands all the bytes to ReplaceFile in one call;
 * KeepWrittenFiles runs only once that has succeeded.
 */
#include "data/SaveFile.h"

#include <cstdio>

#include "platform/Files.h"

namespace lapinor {

bool SaveDataFile(const platform::GameFolders& folders, std::string_view gamePath,
                  const std::string& bytes) {
    const std::string path = folders.ForWriting(gamePath);
    std::string error;
    if (platform::ReplaceFile(path, bytes, error)) {
        platform::KeepWrittenFiles();
        return true;
    }
    std::fprintf(stderr, "lapinor: could not save %s: %s\n", path.c_str(), error.c_str());
    return false;
}

}  // namespace lapinor
