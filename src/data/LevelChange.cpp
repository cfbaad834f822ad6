#include "data/LevelChange.h"

#include <filesystem>
#include <system_error>

namespace lapinor {
namespace {

namespace fs = std::filesystem;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Folder(const platform::GameFolders& folders) {
    return fs::path(folders.ForWriting(kLevelChangeFile)).parent_path().string();
}

std::string JournalName() {
    return fs::path(platform::NativePath(kLevelChangeFile)).filename().string();
}

}  // namespace

bool IsLevelFileName(std::string_view name) {
    if (name == "levnum.dat") return true;
    return name.size() == 9 && name.substr(0, 3) == "lev" && IsDigit(name[3]) && IsDigit(name[4]) &&
           name.substr(3, 2) != "00" && name.substr(5) == ".res";
}

bool FinishLevelChange(const platform::GameFolders& folders, std::string& error) {
    if (platform::FinishChanges(Folder(folders), JournalName(), IsLevelFileName, error)) {
        return true;
    }
    error = "a change to the levels was cut short and cannot be finished: " + error + "; move " +
            folders.ForWriting(kLevelChangeFile) + " away to keep the levels as they are";
    return false;
}

LevelFiles::LevelFiles(const platform::GameFolders& folders) : folders_(folders) {
    std::string damage;
    if (platform::ReadJournal(folders.ForWriting(kLevelChangeFile), IsLevelFileName, pending_,
                              damage) != platform::JournalState::read) {
        pending_.clear();
    }
}

std::string LevelFiles::ForReading(std::string_view gamePath) const {
    const fs::path path(platform::NativePath(gamePath));
    const std::string name = path.filename().string();
    for (const platform::JournalStep& step : pending_) {
        if (step.name != name || path.parent_path() != "levels") continue;
        if (step.kind == platform::JournalStep::Kind::remove) return {};
        const std::string fresh = folders_.ForWriting(gamePath) + ".new";
        std::error_code failure;
        if (fs::is_regular_file(fs::symlink_status(fresh, failure))) return fresh;
    }
    return folders_.ForReading(gamePath);
}

}  // namespace lapinor
