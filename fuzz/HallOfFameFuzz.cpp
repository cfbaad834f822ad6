// Any hall-of-fame file, once loaded and saved, is a file that loads and saves back to itself.

#include "Harness.h"
#include "app/Application.h"
#include "data/HallOfFameFile.h"
#include "platform/headless/HeadlessWindow.h"

namespace lapinor::fuzz {
namespace {

constexpr const char* kHallOfFameFile = "system/hiscores.dat";

std::string LoadAndSave(Application& app) {
    LoadHallOfFame(app);
    SaveHallOfFame(app);
    return ReadGameFile(kHallOfFameFile);
}

}  // namespace
}  // namespace lapinor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor::fuzz;
    FreshGameFolder();
    WriteGameFile(kHallOfFameFile, AsText(data, size));
    lapinor::platform::HeadlessWindow window;
    lapinor::Application app(window);
    OpenedPaths opened;
    const std::string first = LoadAndSave(app);
    Require(app.hallOfFame.entryCount >= 0 && app.hallOfFame.entryCount <= 10,
            "the table holds at most ten results");
    const std::string second = LoadAndSave(app);
    Require(first == second, "a saved hall of fame saves back to the same bytes", second);
    RequireInsideGameFolder(opened);
    return 0;
}
