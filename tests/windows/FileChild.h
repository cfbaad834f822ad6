#pragma once

#include <string>

namespace lapinor::testing {

// The two versions of the file the saving child writes in turn, of different lengths so that a
// part of either, or one cut into the other, is told from both.
inline std::string ChildSave(int which) {
    return which % 2 == 0 ? std::string(1 << 20, 'a') : std::string(700 << 10, 'b');
}

}  // namespace lapinor::testing
