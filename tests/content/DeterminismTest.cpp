#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include <unistd.h>

#include "ContentFiles.h"

namespace lapinor::content_test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::vector<std::uint8_t>> Contents(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

bool Generate(const fs::path& folder) {
    std::string command =
        std::string("'") + LAPINOR_CONTENT_GENERATOR + "' '" + folder.string() + "'";
    return std::system(command.c_str()) == 0;
}

// Two runs of the generator write the same bytes, so a rebuild never changes what players get
// and a changed file always means a changed drawing or composition.
TEST(ContentGenerator, TwoRunsWriteTheSameBytes) {
    const fs::path base =
        fs::temp_directory_path() / ("lapinor-content-" + std::to_string(getpid()));
    fs::remove_all(base);
    ASSERT_TRUE(Generate(base / "first"));
    ASSERT_TRUE(Generate(base / "second"));
    auto first = Contents(base / "first"), second = Contents(base / "second");
    fs::remove_all(base);

    ASSERT_GE(first.size(), 12u + 1 + 25 + 19 + 2);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        EXPECT_TRUE(bytes == second[name]) << name << " differs between runs";
    }
    // The staged folder holds the same files (and the build adds only the game itself).
    auto staged = Contents(kGame);
    for (const auto& [name, bytes] : first) {
        EXPECT_TRUE(staged.count(name)) << name << " is missing from the game folder";
    }
}

}  // namespace
}  // namespace lapinor::content_test
