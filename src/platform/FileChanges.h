#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a change of several files together offers, beside the single file's whole-or-nothing save
// (Files.h): the level commands add, move and remove pictures and rewrite the count as one change,
// which a journal lets the next command take to its end when one is cut short.

namespace lapinor::platform {

// Several files changed together so that the folder is whole after every step. Every file to be
// written or copied is first written in full beside its place ("lev13.res.new") and reaches the
// disk; only when all of them have do they take their names, one step after another in the order
// given, a removal in its turn. Ordering the steps well is the caller's part: each rename is
// atomic, so a crash between two of them leaves what the steps before it made.
//
// With a journal, a change cut short between its steps can be finished later (FinishChanges):
// before the first name is taken, the steps are written, by file name, to the journal, which
// takes its own name atomically and goes once the last step is on the disk. The steps must then
// all be in the journal's folder.
//
// A new file is created only where no file is: one already there beside its place belongs to
// another change, or is the leftover of one cut short, which only FinishChanges clears.
class FileChanges {
  public:
    FileChanges() = default;
    explicit FileChanges(std::string journal) : journal_(std::move(journal)) {}

    void Write(std::string path, std::string bytes);
    // The bytes of the regular file at `from` as it was before any step, read a block at a time.
    void Copy(std::string path, std::string from);
    void Remove(std::string path);

    // False with "<path>: <reason>" when a step fails. When a file cannot be written (a full
    // disk, a file-size limit, a folder that cannot be written to) the files already written go
    // again and nothing has changed. A name that cannot be taken later (which the disk being full
    // cannot cause) stops the steps there; the new files not yet named go again, and the journal
    // stays for FinishChanges to take the change on to its end.
    bool Apply(std::string& error);

  private:
    struct Step {
        enum class Kind { write, copy, remove };
        Kind kind;
        std::string path;
        std::string bytesOrSource;
    };
    bool WriteJournal(std::string& error) const;

    std::string journal_;
    std::vector<Step> steps_;
};

// One step of a change as its journal names it: the file `name` in the journal's folder takes
// the name from its new file ("name.new") beside it, or goes.
struct JournalStep {
    enum class Kind { rename, remove };
    Kind kind;
    std::string name;
};

enum class JournalState { none, read, damaged };

// Reads the journal at `path` as a file anyone could have written: it is read only up to a small
// size, and every step must name, by a bare file name, a file that `known` accepts. `damaged`
// with a reason in `error` otherwise.
JournalState ReadJournal(const std::string& path, bool (*known)(std::string_view name),
                         std::vector<JournalStep>& steps, std::string& error);

// Takes a change cut short to its end, or clears what one that never began left: with a journal
// in `folder` every step it names is done again unless it is done already (a new file no longer
// there has taken its name; a removal is done once the file is gone), and the journal goes.
// Without one, new files beside the names `known` accepts, and the journal's own new file, are
// what a change left before it took effect, and go. False with a reason when the journal is
// damaged (nothing is then done) or a step cannot be done. Only for one who holds the folder's
// lock (see FolderLock): it may clear another's new files otherwise.
bool FinishChanges(const std::string& folder, const std::string& journalName,
                   bool (*known)(std::string_view name), std::string& error);

}  // namespace lapinor::platform
