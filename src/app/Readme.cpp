#include "app/Readme.h"

#include <filesystem>
#include <system_error>

#include "app/Application.h"

namespace lapinor {

// The viewer is given the full path: it may start in another folder than the game's. Whether it
// comes up is not the game's concern; play goes on at once either way.
void OpenReadme(Application& app) {
    std::error_code error;
    std::filesystem::path path =
        std::filesystem::absolute(app.folders.ForReading("readme.txt"), error);
    if (error) return;
    app.window.OpenDocument(path.string());
}

}  // namespace lapinor
