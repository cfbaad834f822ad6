#include "data/SaveFile.h"

#include <cstdio>

#include "platform/Files.h"

namespace lapinor {

void SaveDataFile(std::string_view gamePath, const std::string& bytes) {
    std::string error;
    if (platform::ReplaceFile(gamePath, bytes, error)) return;
    std::fprintf(stderr, "lapinor: could not save %s: %s\n", platform::NativePath(gamePath).c_str(),
                 error.c_str());
}

}  // namespace lapinor
