#pragma once

namespace lapinor {

class Application;

// Opens "readme.txt" beside the game in the desktop's text viewer and carries on at once.
void OpenReadme(Application& app);

}  // namespace lapinor
