#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/windows/Wide.h"
#else
#include <cerrno>
#include <cstring>
#endif

namespace lapinor::testing {

// The words the running system has for a file that is not there and for one that is there
// already, as the file layer passes them on in its reasons.
#ifdef _WIN32
inline std::string NoSuchFileWords() {
    return platform::SystemMessage(ERROR_FILE_NOT_FOUND);
}
inline std::string FileThereWords() {
    return platform::SystemMessage(ERROR_FILE_EXISTS);
}
#else
inline std::string NoSuchFileWords() {
    return std::strerror(ENOENT);
}
inline std::string FileThereWords() {
    return std::strerror(EEXIST);
}
#endif

}  // namespace lapinor::testing
