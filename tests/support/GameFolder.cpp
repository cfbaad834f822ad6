/*
 * Gives a test a temporary game folder as its working directory, then restores the old directory
 * and deletes the folder.
 */
#include "support/GameFolder.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace lapinor::testing {

GameFolder::GameFolder() : previous_(std::filesystem::current_path()) {
    std::random_device entropy;
    // The process id and a random number keep test processes running side by side apart.
    path_ = std::filesystem::temp_directory_path() /
            ("lapinor-test-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    for (const char* sub : {"system", "levels", "sounds", "skins"}) {
        std::filesystem::create_directories(path_ / sub);
    }
    std::filesystem::current_path(path_);
}

GameFolder::~GameFolder() {
    std::error_code ignored;
    // The process leaves the folder before it is removed; the error code keeps file system
    // failures from throwing out of the destructor.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void GameFolder::Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream out(path_ / relative, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string GameFolder::Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace lapinor::testing
