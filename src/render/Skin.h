#pragma once

#include <string>

#include "platform/GameFolders.h"
#include "platform/Image.h"

namespace lapinor {

class Application;

// Loads one tile picture and gives it the skin's see-through colour; false when the file is
// missing or is no picture.
bool LoadSkinTile(const platform::GameFolders& folders, platform::Image& tile,
                  const std::string& path);
// Loads the skin folder named in the settings; true only when every file of it loaded.
bool LoadSkin(Application& app);
// Loads the skin named on the settings screen and switches to it, or falls back to the plain look
// and the name "default".
void ApplySkin(Application& app);
// Whether a skin name stays inside the "skins" folder.
bool SafeSkinName(const std::string& name);

}  // namespace lapinor
