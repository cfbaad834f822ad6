#include "data/LevelSet.h"

#include "app/Application.h"

namespace lapinor {

// The level list is not read yet.
void ReadLevelCount(Application& app) {
    app.state.levelCount = 0;
}

}  // namespace lapinor
