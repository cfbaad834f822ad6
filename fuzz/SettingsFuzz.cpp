// Any settings file, once loaded and saved, is a file that loads and saves back to itself.

#include "Harness.h"
#include "data/SettingsFile.h"

namespace lapinor::fuzz {
namespace {

constexpr const char* kSettingsFile = "system/settings.dat";

std::string LoadAndSave(const platform::GameFolders& folders) {
    Settings settings;
    LoadSettings(settings, folders);
    SaveSettings(settings, folders);
    return ReadGameFile(kSettingsFile);
}

}  // namespace
}  // namespace lapinor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor::fuzz;
    FreshGameFolder();
    WriteGameFile(kSettingsFile, AsText(data, size));
    const lapinor::platform::GameFolders folders;
    OpenedPaths opened;
    const std::string first = LoadAndSave(folders);
    const std::string second = LoadAndSave(folders);
    Require(first == second, "a saved settings file saves back to the same bytes", second);
    RequireInsideGameFolder(opened);
    return 0;
}
