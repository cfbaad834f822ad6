#include "render/Skin.h"

#include "app/Application.h"
#include "render/BoardLayer.h"

namespace lapinor {

// Skin folders are not read yet, so no skin is ever complete.
bool LoadSkin(Application&) {
    return false;
}

void ApplySkin(Application& app) {
    app.state.skinLoaded = LoadSkin(app);
    if (app.state.skinLoaded) {
        app.settings.useSkin = true;
    } else {
        app.settings.skinName = "default";
        app.settings.useSkin = false;
    }
    RebuildBoardLayer(app);
}

}  // namespace lapinor
