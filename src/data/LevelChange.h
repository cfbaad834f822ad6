#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileChanges.h"
#include "platform/GameFolders.h"

namespace lapinor {

// A level command changes several files of the levels folder, and one killed between two of its
// steps (or cut off by a power cut) would leave the set half changed: pictures the count does not
// take in, or one picture under two numbers. Its steps are kept in a journal while they are done
// (see FileChanges), so the change is taken to its end: on the disk by the next level command,
// and in what the game reads until then.

// The journal of a level change under way, beside the files it changes.
constexpr const char* kLevelChangeFile = "levels\\levchange.dat";

// The only files a level change touches: a picture from "lev01.res" to "lev99.res", or
// "levnum.dat".
bool IsLevelFileName(std::string_view name);

// Only for a level command that holds the levels' lock: finishes a change cut short, or clears
// what one that never took effect left. False with a line for the player when that cannot be done.
bool FinishLevelChange(const platform::GameFolders& folders, std::string& error);

// The level files as a change cut short will leave them, read without writing anything. A
// journal that cannot be read as one, or names steps no level command takes, is left out of it:
// the files are then read as they are.
class LevelFiles {
  public:
    explicit LevelFiles(const platform::GameFolders& folders);

    // The path to read a level file ("levels\lev03.res", "levels\levnum.dat") from: the new file
    // a change has not yet named, or where the folders have it (GameFolders::ForReading). Empty
    // for a file that the change removes.
    std::string ForReading(std::string_view gamePath) const;
    // Whether a regular file is there to read for `gamePath`, the change taken to its end.
    bool Exists(std::string_view gamePath) const;
    // Why the journal of the change was left out, in a line for the player; empty when it was
    // not.
    const std::string& Damage() const { return damage_; }

  private:
    const platform::GameFolders& folders_;
    std::vector<platform::JournalStep> pending_;
    std::string damage_;
};

}  // namespace lapinor
