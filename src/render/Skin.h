#pragma once

namespace lapinor {

class Application;

// Loads the skin folder named in the settings; true only when every file of it loaded.
bool LoadSkin(Application& app);

}  // namespace lapinor
