// Any settings file, once loaded and saved, is a file that loads and saves back to itself.

#include "Harness.h"
#include "app/Application.h"
#include "data/SettingsFile.h"
#include "platform/headless/HeadlessWindow.h"

namespace lapinor::fuzz {
namespace {

constexpr const char* kSettingsFile = "system/settings.dat";

std::string LoadAndSave(Application& app) {
    LoadSettings(app);
    SaveSettings(app);
    return ReadGameFile(kSettingsFile);
}

}  // namespace
}  // namespace lapinor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor::fuzz;
    FreshGameFolder();
    WriteGameFile(kSettingsFile, AsText(data, size));
    lapinor::platform::HeadlessWindow window;
    lapinor::Application app(window);
    OpenedPaths opened;
    const std::string first = LoadAndSave(app);
    const std::string second = LoadAndSave(app);
    Require(first == second, "a saved settings file saves back to the same bytes", second);
    RequireInsideGameFolder(opened);
    return 0;
}
