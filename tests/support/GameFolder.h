#pragma once

#include <filesystem>
#include <string>

namespace lapinor::testing {

// A fresh, empty game folder (system, levels, sounds, skins) that is the working directory for
// as long as the object lives.
class GameFolder {
  public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace lapinor::testing
