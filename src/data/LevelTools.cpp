#include "data/LevelTools.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "data/LevelChange.h"
#include "data/LevelPicture.h"
#include "data/LevelSet.h"
#include "data/TextReader.h"
#include "platform/FileChanges.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/Image.h"
#include "platform/Jpeg.h"
#include "platform/Paths.h"

namespace lapinor {
namespace {

namespace fs = std::filesystem;
using platform::GameFolders;

std::string Number(std::int32_t number) {
    return std::to_string(number);
}

std::string CountFileBytes(std::int32_t count) {
    return Number(count) + "\r\n";
}

bool LevelsFolderThere(const GameFolders& folders, std::string& error) {
    std::error_code failure;
    if (folders.Installed() ||
        fs::is_directory(platform::PathOf(platform::NativePath("levels")), failure)) {
        return true;
    }
    error = "no levels folder here and no installed game; run this in the game's folder";
    return false;
}

// `Files` reads the level files: GameFolders as they are, LevelFiles as a change under way will
// leave them.
template <typename Files>
std::int32_t PicturesInARow(const Files& files) {
    std::int32_t count = 0;
    while (count <= kMostLevels && files.Exists(LevelPicturePath(count + 1))) ++count;
    return count;
}

// The number at the start of a count file; nothing when there is none (a missing, empty or blank
// file) or it is not a whole number. The commands take a blank count file for a missing one,
// counting the pictures there, so a new level never lands on an uncounted picture.
std::optional<std::int32_t> ReadCountNumber(TextReader& file) {
    file.SkipBlanks();
    if (file.AtEnd()) return std::nullopt;
    return file.ReadInteger();
}

template <typename Files>
bool ReadCount(const Files& files, std::int32_t& count, std::string& error) {
    TextReader file(files.ForReading(kLevelCountFile));
    const std::optional<std::int32_t> written = ReadCountNumber(file);
    if (file.Unreadable()) {
        error = "cannot read " + file.Path() + " (" + file.Reason() + ")";
        return false;
    }
    count = written ? std::max(*written, 0) : PicturesInARow(files);
    if (count > kMostLevels) {
        error = file.Path() + " counts " + Number(count) + " levels, more than the " +
                Number(kMostLevels) + " the game numbers";
        return false;
    }
    return true;
}

// A change to a level set with a hole in it would carry the hole along, and the count would go on
// naming a missing picture.
bool AllThere(const GameFolders& folders, std::int32_t count, std::string& error) {
    for (std::int32_t number = 1; number <= count; ++number) {
        if (folders.Exists(LevelPicturePath(number))) continue;
        error = folders.ForReading(kLevelCountFile) + " counts " + Number(count) + " levels but " +
                folders.ForReading(LevelPicturePath(number)) +
                " is not a picture file; put it back or lower the count";
        return false;
    }
    return true;
}

bool ReadLevels(const GameFolders& folders, std::int32_t& count, std::string& error) {
    return ReadCount(folders, count, error) && AllThere(folders, count, error);
}

// Every level command holds the folder that the levels folder is in (which is there even when an
// installed game's player has no levels folder yet) while it reads the levels and changes them,
// and first finishes a change that another cut short. Two commands at once would otherwise both
// read the same count and both make the same next level.
class LevelsHeld {
  public:
    LevelsHeld(const GameFolders& folders, std::chrono::milliseconds patience)
        : levels_(folders.ForWriting("levels")),
          lock_(platform::FolderLock::Take(
              platform::Utf8Of(platform::PathOf(levels_).parent_path()), patience)) {}

    // Whether the levels are held; the reading commands go on from here.
    bool Ready(std::string& error) const {
        if (lock_.Busy()) {
            error = levels_ + " is busy: " + lock_.Reason() + "; try again when it is done";
            return false;
        }
        if (!lock_.Held()) {
            error = "cannot lock " + levels_ + " (" + lock_.Reason() + ")";
            return false;
        }
        return true;
    }

    // Held, and a change another command cut short taken to its end: the changing commands go on
    // from here.
    bool ReadyToChange(const GameFolders& folders, std::string& error) const {
        return Ready(error) && FinishLevelChange(folders, error);
    }

  private:
    std::string levels_;
    platform::FolderLock lock_;
};

// Whether anything at all is under a level's name where it would be written.
bool Taken(const GameFolders& folders, std::int32_t number) {
    std::error_code failure;
    return fs::exists(fs::symlink_status(
        platform::PathOf(folders.ForWriting(LevelPicturePath(number))), failure));
}

bool PlayersOwn(const GameFolders& folders, std::int32_t number) {
    const std::string path = LevelPicturePath(number);
    return folders.ForReading(path) == folders.ForWriting(path);
}

// An installed game's player may not have a levels folder yet. Made here, it goes again when the
// change fails, so that nothing is left changed.
class LevelsFolderForWriting {
  public:
    explicit LevelsFolderForWriting(const GameFolders& folders)
        : path_(platform::PathOf(folders.ForWriting(kLevelCountFile)).parent_path()) {}
    ~LevelsFolderForWriting() {
        std::error_code failure;
        if (made_ && !kept_) fs::remove(path_, failure);
    }
    LevelsFolderForWriting(const LevelsFolderForWriting&) = delete;
    LevelsFolderForWriting& operator=(const LevelsFolderForWriting&) = delete;

    bool Make(std::string& error) {
        std::error_code failure;
        if (fs::is_directory(path_, failure)) return true;
        made_ = fs::create_directories(path_, failure);
        if (failure)
            error = "cannot make " + platform::Utf8Of(path_) + " (" + failure.message() + ")";
        return !failure;
    }
    void Keep() { kept_ = true; }

  private:
    fs::path path_;
    bool made_ = false;
    bool kept_ = false;
};

}  // namespace

bool ListLevels(const GameFolders& folders, std::string& report, std::string& error,
                std::chrono::milliseconds patience) {
    if (!LevelsFolderThere(folders, error)) return false;
    // Held so as not to read a change half made; a change cut short is read as it will be when
    // done, as the game reads it, and only a command that changes the levels finishes it.
    const LevelsHeld held(folders, patience);
    if (!held.Ready(error)) return false;
    const LevelFiles files(folders);
    if (!files.Damage().empty()) {
        error = files.Damage();
        return false;
    }
    std::int32_t count = 0;
    if (!ReadCount(files, count, error)) return false;
    if (count == 0) report += "no levels\n";
    for (std::int32_t number = 1; number <= count; ++number) {
        const std::string gamePath = LevelPicturePath(number);
        const std::string path = files.ForReading(gamePath);
        // A picture a change has not yet named is shown under the name it is about to take.
        const bool fresh = path.ends_with(".new");
        std::string line(number < 10 ? 1 : 0, ' ');
        line += Number(number) + "  " + (fresh ? folders.ForWriting(gamePath) : path) + "  ";
        platform::Image picture;
        std::error_code failure;
        const auto bytes = fs::file_size(platform::PathOf(path), failure);
        if (!files.Exists(gamePath)) {
            line += "missing, or not a file";
        } else if (platform::LoadJpeg(path, picture)) {
            line += Number(picture.Width()) + " x " + Number(picture.Height()) + ", " +
                    std::to_string(bytes) + " bytes";
        } else {
            line += "not a picture the game can show, " + std::to_string(bytes) + " bytes";
        }
        report += line + "\n";
    }
    // A picture the change removes is not left over.
    for (std::int32_t number = count + 1; number <= kMostLevels && Taken(folders, number) &&
                                          !files.ForReading(LevelPicturePath(number)).empty();
         ++number) {
        report += "    " + folders.ForWriting(LevelPicturePath(number)) + "  not counted\n";
    }
    return true;
}

bool AddLevels(const GameFolders& folders, std::span<const std::string_view> pictures,
               std::string& report, std::string& error, std::chrono::milliseconds patience) {
    if (!LevelsFolderThere(folders, error)) return false;
    // Made before the levels are held, so that a long batch of photos keeps no one waiting.
    std::vector<std::string> levels(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!MakeLevelPicture(std::string(pictures[i]), levels[i], error)) return false;
    }
    const LevelsHeld held(folders, patience);
    std::int32_t count = 0;
    if (!held.ReadyToChange(folders, error) || !ReadLevels(folders, count, error)) return false;
    if (pictures.size() > static_cast<std::size_t>(kMostLevels - count)) {
        error = "there are " + Number(count) + " levels, and " + std::to_string(pictures.size()) +
                " more would be more than the " + Number(kMostLevels) + " the game numbers";
        return false;
    }
    const auto adding = static_cast<std::int32_t>(pictures.size());
    // A picture past the count may be one put there by hand and not counted yet; it is never
    // written over.
    for (std::int32_t number = count + 1; number <= count + adding; ++number) {
        if (!Taken(folders, number)) continue;
        error = folders.ForWriting(LevelPicturePath(number)) + " is there but not counted in " +
                folders.ForReading(kLevelCountFile) +
                "; raise the count to take it in, or move it away";
        return false;
    }

    LevelsFolderForWriting folder(folders);
    if (!folder.Make(error)) return false;
    platform::FileChanges changes(folders.ForWriting(kLevelChangeFile));
    // The pictures take their names before the count that takes them in.
    std::vector<std::string> written;
    for (std::int32_t i = 0; i < adding; ++i) {
        written.push_back(folders.ForWriting(LevelPicturePath(count + 1 + i)));
        changes.Write(written.back(), std::move(levels[static_cast<std::size_t>(i)]));
    }
    changes.Write(folders.ForWriting(kLevelCountFile), CountFileBytes(count + adding));
    const bool applied = changes.Apply(error);
    platform::KeepWrittenFiles();
    if (!applied) {
        error = "cannot write " + error;
        return false;
    }
    folder.Keep();
    for (std::int32_t i = 0; i < adding; ++i) {
        report += "level " + Number(count + 1 + i) + ": " + written[static_cast<std::size_t>(i)] +
                  " from " + std::string(pictures[static_cast<std::size_t>(i)]) + "\n";
    }
    return true;
}

bool RemoveLevel(const GameFolders& folders, std::int32_t number, std::string& report,
                 std::string& error, std::chrono::milliseconds patience) {
    if (!LevelsFolderThere(folders, error)) return false;
    const LevelsHeld held(folders, patience);
    std::int32_t count = 0;
    if (!held.ReadyToChange(folders, error) || !ReadLevels(folders, count, error)) return false;
    if (number < 1 || number > count) {
        error = count == 0 ? "there are no levels to remove"
                           : "there is no level " + Number(number) + "; the levels are 1 to " +
                                 Number(count);
        return false;
    }
    for (std::int32_t moved = number; moved <= count; ++moved) {
        if (PlayersOwn(folders, moved)) continue;
        error = moved == number ? "level " + Number(number) +
                                      " is one of the game's own pictures; only levels you "
                                      "added can be removed"
                                : "removing level " + Number(number) + " would renumber level " +
                                      Number(moved) +
                                      ", one of the game's own pictures; only levels you added "
                                      "after the game's own can be removed";
        return false;
    }
    // Each level after the removed one is copied down a number, then the count drops and the
    // last picture goes. After any of these steps every counted picture is there.
    platform::FileChanges changes(folders.ForWriting(kLevelChangeFile));
    for (std::int32_t moved = number; moved < count; ++moved) {
        changes.Copy(folders.ForWriting(LevelPicturePath(moved)),
                     folders.ForReading(LevelPicturePath(moved + 1)));
    }
    changes.Write(folders.ForWriting(kLevelCountFile), CountFileBytes(count - 1));
    changes.Remove(folders.ForWriting(LevelPicturePath(count)));
    const bool applied = changes.Apply(error);
    platform::KeepWrittenFiles();
    if (!applied) {
        error = "cannot write " + error;
        return false;
    }
    report += "removed level " + Number(number);
    if (number + 1 == count) report += "; level " + Number(count) + " is now " + Number(number);
    if (number + 1 < count) {
        report += "; levels " + Number(number + 1) + " to " + Number(count) + " are now " +
                  Number(number) + " to " + Number(count - 1);
    }
    report += "\n";
    return true;
}

}  // namespace lapinor
