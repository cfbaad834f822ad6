#include "render/Skin.h"

#include "app/Application.h"

namespace lapinor {

// Skin folders are not read yet, so no skin is ever complete.
bool LoadSkin(Application&) {
    return false;
}

}  // namespace lapinor
