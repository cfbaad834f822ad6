// Any window file the game takes is one it could have written: the placement it reads is within
// the window's bounds, and saved, it reads back the same.

#include "Harness.h"
#include "data/WindowFile.h"

namespace lapinor::fuzz {
namespace {

constexpr const char* kWindowFile = "system/window.dat";

bool WithinBounds(Size size) {
    return size.width >= kLeastWindow.width && size.width <= kLargestWindow.width &&
           size.height >= kLeastWindow.height && size.height <= kLargestWindow.height;
}

}  // namespace
}  // namespace lapinor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor::fuzz;
    FreshGameFolder();
    WriteGameFile(kWindowFile, AsText(data, size));
    const lapinor::platform::GameFolders folders;
    OpenedPaths opened;
    const std::optional<lapinor::WindowPlacement> read = lapinor::LoadWindowPlacement(folders);
    if (read) {
        Require(WithinBounds(read->size), "a window taken is within the window's bounds");
        Require(lapinor::SaveWindowPlacement(folders, *read), "a window taken can be saved");
        Require(lapinor::LoadWindowPlacement(folders) == read, "a saved window reads back the same",
                ReadGameFile(kWindowFile));
    }
    RequireInsideGameFolder(opened);
    return 0;
}
