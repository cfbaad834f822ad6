#include "data/SettingsFile.h"

#include "app/Application.h"

namespace lapinor {

// The settings file is not read yet: every start is a first start with the default options.
void LoadSettings(Application& app) {
    app.settings = Settings{};
    app.settings.useSkin = true;
}

void SaveSettings(Application&) {}

}  // namespace lapinor
