#include "data/LevelChange.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "data/LevelSet.h"
#include "data/TextReader.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lapinor {
namespace {

namespace fs = std::filesystem;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Folder(const platform::GameFolders& folders) {
    return platform::Utf8Of(platform::PathOf(folders.ForWriting(kLevelChangeFile)).parent_path());
}

std::string JournalName() {
    return platform::Utf8Of(platform::PathOf(platform::NativePath(kLevelChangeFile)).filename());
}

constexpr std::string_view kCountName = "levnum.dat";

// The level a picture's file name numbers ("lev07.res": 7), of a name IsLevelFileName accepts.
std::int32_t LevelNumber(std::string_view name) {
    return (name[3] - '0') * 10 + (name[4] - '0');
}

// The count a change sets: in its new count file while that has not taken its name, in the count
// file once it has. Nothing where neither begins with a number.
std::optional<std::int32_t> CountTheChangeSets(const platform::GameFolders& folders) {
    const std::string countFile = folders.ForWriting(kLevelCountFile);
    const std::string fresh = countFile + ".new";
    std::error_code failure;
    TextReader file(fs::is_regular_file(fs::symlink_status(platform::PathOf(fresh), failure))
                        ? fresh
                        : countFile);
    file.SkipBlanks();
    if (file.AtEnd()) return std::nullopt;
    return file.ReadInteger();
}

// Whether `steps` are a change the level commands make: the pictures it names, numbered one after
// another up to the count it sets, then that count, then at most the one picture just past the
// count, which a removal drops. Any other journal was not the game's, and is not done: a removal
// of a picture the count still takes in would lose a level.
bool IsLevelChange(const std::vector<platform::JournalStep>& steps, std::int32_t count) {
    using Kind = platform::JournalStep::Kind;
    std::size_t i = 0;
    std::int32_t last = 0;
    for (; i < steps.size() && steps[i].kind == Kind::rename && steps[i].name != kCountName; ++i) {
        const std::int32_t number = LevelNumber(steps[i].name);
        if (i > 0 && number != last + 1) return false;
        last = number;
    }
    if (i > 0 && last != count) return false;
    if (i == steps.size() || steps[i].kind != Kind::rename || steps[i].name != kCountName) {
        return false;
    }
    ++i;
    if (i < steps.size() && steps[i].kind == Kind::remove && steps[i].name != kCountName &&
        LevelNumber(steps[i].name) == count + 1) {
        ++i;
    }
    return i == steps.size();
}

// The steps of the change under way, as its journal names them and only if they are one a level
// command makes; `damaged` with a reason otherwise.
platform::JournalState ReadLevelChange(const platform::GameFolders& folders,
                                       std::vector<platform::JournalStep>& steps,
                                       std::string& error) {
    const platform::JournalState state =
        platform::ReadJournal(folders.ForWriting(kLevelChangeFile), IsLevelFileName, steps, error);
    if (state != platform::JournalState::read) return state;
    const std::optional<std::int32_t> count = CountTheChangeSets(folders);
    if (count && IsLevelChange(steps, *count)) return state;
    steps.clear();
    error = "not a change the level commands make";
    return platform::JournalState::damaged;
}

std::string Refusal(const platform::GameFolders& folders, const std::string& reason) {
    return "a change to the levels was cut short and cannot be finished: " + reason + "; move " +
           folders.ForWriting(kLevelChangeFile) + " away to keep the levels as they are";
}

}  // namespace

bool IsLevelFileName(std::string_view name) {
    if (name == "levnum.dat") return true;
    return name.size() == 9 && name.substr(0, 3) == "lev" && IsDigit(name[3]) && IsDigit(name[4]) &&
           name.substr(3, 2) != "00" && name.substr(5) == ".res";
}

bool FinishLevelChange(const platform::GameFolders& folders, std::string& error) {
    std::vector<platform::JournalStep> steps;
    if (ReadLevelChange(folders, steps, error) == platform::JournalState::damaged) {
        error = Refusal(folders, folders.ForWriting(kLevelChangeFile) + ": " + error);
        return false;
    }
    if (platform::FinishChanges(Folder(folders), JournalName(), IsLevelFileName, error)) {
        return true;
    }
    error = Refusal(folders, error);
    return false;
}

LevelFiles::LevelFiles(const platform::GameFolders& folders) : folders_(folders) {
    if (ReadLevelChange(folders, pending_, damage_) == platform::JournalState::damaged) {
        damage_ = Refusal(folders, folders.ForWriting(kLevelChangeFile) + ": " + damage_);
    } else {
        damage_.clear();
    }
}

bool LevelFiles::Exists(std::string_view gamePath) const {
    const std::string path = ForReading(gamePath);
    std::error_code failure;
    return !path.empty() && fs::is_regular_file(platform::PathOf(path), failure);
}

std::string LevelFiles::ForReading(std::string_view gamePath) const {
    const fs::path path = platform::PathOf(platform::NativePath(gamePath));
    const std::string name = platform::Utf8Of(path.filename());
    for (const platform::JournalStep& step : pending_) {
        if (step.name != name || path.parent_path() != "levels") continue;
        if (step.kind == platform::JournalStep::Kind::remove) return {};
        const std::string fresh = folders_.ForWriting(gamePath) + ".new";
        std::error_code failure;
        if (fs::is_regular_file(fs::symlink_status(platform::PathOf(fresh), failure))) return fresh;
    }
    return folders_.ForReading(gamePath);
}

}  // namespace lapinor
