#pragma once

#include <filesystem>
#include <string>

#include "platform/GameFolders.h"
#include "support/TestGame.h"

namespace lapinor::testing {

// An installed game: the game's own content in data/, the player's in player/, both in a fresh
// temporary folder that is the working directory.
struct InstalledGame {
    GameFolder root;
    std::filesystem::path data = root.Path() / "data";
    std::filesystem::path player = root.Path() / "player";
    platform::GameFolders folders{player.string(), data.string()};

    InstalledGame() {
        std::filesystem::create_directories(data / "levels");
        std::filesystem::create_directories(player / "system");
    }
    void Write(const std::filesystem::path& file, const std::string& bytes) const {
        std::filesystem::create_directories(file.parent_path());
        root.Write(std::filesystem::relative(file, root.Path()).string(), bytes);
    }
};

}  // namespace lapinor::testing
