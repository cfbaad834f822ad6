#pragma once

namespace lapinor {

class Application;

// Opens the read-me in the desktop's text viewer and carries on at once: "readme.txt" beside the
// game, or, for an installed game, one written into the player's folder that names where their
// files are.
void OpenReadme(Application& app);

}  // namespace lapinor
