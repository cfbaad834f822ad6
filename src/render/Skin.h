#pragma once

namespace lapinor {

class Application;

// Loads the skin folder named in the settings; true only when every file of it loaded.
bool LoadSkin(Application& app);
// Loads the skin named on the settings screen and switches to it, or falls back to the plain look
// and the name "default".
void ApplySkin(Application& app);

}  // namespace lapinor
