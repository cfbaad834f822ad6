// Any hall-of-fame file, once loaded and saved, is a file that loads and saves back to itself.

#include "Harness.h"
#include "data/HallOfFameFile.h"

namespace lapinor::fuzz {
namespace {

constexpr const char* kHallOfFameFile = "system/hiscores.dat";

// Returns the bytes on disk rather than the table's contents, so the caller compares what the save
// really wrote.
std::string LoadAndSave(HallOfFame& table, const platform::GameFolders& folders) {
    LoadHallOfFame(table, folders);
    SaveHallOfFame(table, folders);
    return ReadGameFile(kHallOfFameFile);
}

}  // namespace
}  // namespace lapinor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor::fuzz;
    FreshGameFolder();
    WriteGameFile(kHallOfFameFile, AsText(data, size));
    const lapinor::platform::GameFolders folders;
    lapinor::HallOfFame table;
    // Recording starts once the input is written and covers both passes below.
    OpenedPaths opened;
    const std::string first = LoadAndSave(table, folders);
    Require(table.entryCount >= 0 && table.entryCount <= 10, "the table holds at most ten results");
    // This pass reads the file the first save wrote, not the fuzz input, which may differ from it.
    // The table still holds the first load's results, so any that wrongly add up can show as a
    // difference.
    const std::string second = LoadAndSave(table, folders);
    Require(first == second, "a saved hall of fame saves back to the same bytes", second);
    RequireInsideGameFolder(opened);
    return 0;
}
