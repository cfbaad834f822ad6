/*
 * Carries out a change of several files in two passes, and finishes one that was cut short. The
 * steps queue up in order. Apply first writes every new file beside its place, then the journal if
 * one is named, and only then takes the names and does the removals. The journal's appearance
 * under its own name is the turning point: before it a failure undoes everything, after it the
 * change can only go forward. FinishChanges reads the journal back through ReadJournal, repeats
 * its steps and sweeps up leftover new files.
 */
#include "platform/FileChanges.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/FreshFile.h"
#include "platform/Paths.h"

namespace lapinor::platform {

namespace fs = std::filesystem;

void FileChanges::Write(std::string path, std::string bytes) {
    steps_.push_back({Step::Kind::write, std::move(path), std::move(bytes)});
}

// The third field of a step holds the source path here, where Write keeps the bytes themselves;
// Apply tells them apart by the kind.
void FileChanges::Copy(std::string path, std::string from) {
    steps_.push_back({Step::Kind::copy, std::move(path), std::move(from)});
}

void FileChanges::Remove(std::string path) {
    steps_.push_back({Step::Kind::remove, std::move(path), {}});
}

// Runs after all new files are written and before any name is taken. A copy is recorded as
// "rename" too, since its bytes already lie in the new file by then.
bool FileChanges::WriteJournal(std::string& error) const {
    const fs::path folder = PathOf(journal_).parent_path();
    std::string lines;
    for (const Step& step : steps_) {
        const fs::path path = PathOf(step.path);
        // The journal keeps bare file names, so a step in another folder could not be found again
        // from it.
        if (path.parent_path() != folder) {
            error = step.path + ": not in the folder of " + journal_;
            return false;
        }
        lines += step.kind == Step::Kind::remove ? "remove " : "rename ";
        lines += Utf8Of(path.filename()) + "\n";
    }
    std::string reason;
    if (!WriteFresh(journal_, &lines, nullptr, false, reason)) {
        error = journal_ + ": " + reason;
        return false;
    }
    if (!TakeName(journal_, reason)) {
        std::string ignored;
        RemoveFile(FreshName(journal_), ignored);
        error = journal_ + ": " + reason;
        return false;
    }
    // The journal's name has to be on the disk before the first step's, or a crash could leave a
    // half-made change with nothing to finish it from.
    SyncFolder(Utf8Of(folder));
    return true;
}

bool FileChanges::Apply(std::string& error) {
    std::size_t written = 0;
    // Copies are read in this pass, before any name changes: with lev3 copied to lev4 and lev4 to
    // lev5, lev5 still gets the old lev4. On a failure `written` stops at the failed step, which
    // keeps the next pass from starting.
    for (; written < steps_.size(); ++written) {
        const Step& step = steps_[written];
        if (step.kind == Step::Kind::remove) continue;
        const bool copy = step.kind == Step::Kind::copy;
        std::string reason;
        if (!WriteFresh(step.path, copy ? nullptr : &step.bytesOrSource,
                        copy ? &step.bytesOrSource : nullptr, false, reason)) {
            error = step.path + ": " + reason;
            break;
        }
    }
    // False also when no journal was asked for, so the test below accepts either no journal or one
    // that was really written.
    const bool journaled = written == steps_.size() && !journal_.empty() && WriteJournal(error);
    std::size_t done = 0;
    if (written == steps_.size() && (journal_.empty() || journaled)) {
        for (; done < steps_.size(); ++done) {
            const Step& step = steps_[done];
            std::string reason;
            const bool ok = step.kind == Step::Kind::remove ? RemoveFile(step.path, reason)
                                                            : TakeName(step.path, reason);
            if (!ok) {
                error = step.path + ": " + reason;
                break;
            }
        }
    }
    // Once the journal is there, the new files not yet named are the change's to finish.
    for (std::size_t i = journaled ? written : done; i < written; ++i) {
        std::string ignored;
        if (steps_[i].kind != Step::Kind::remove) RemoveFile(FreshName(steps_[i].path), ignored);
    }
    std::string synced;
    for (std::size_t i = 0; i < done; ++i) {
        std::string folder = Utf8Of(PathOf(steps_[i].path).parent_path());
        // Neighbouring steps in one folder share a single sync.
        if (folder == synced) continue;
        SyncFolder(folder);
        synced = std::move(folder);
    }
    std::string ignored;
    // The journal goes only after the folders are synced, so its removal cannot reach the disk
    // ahead of the steps. Failing to remove it does not fail the change: FinishChanges would find
    // the renames already done.
    if (journaled && done == steps_.size() && RemoveFile(journal_, ignored)) {
        SyncFolder(Utf8Of(PathOf(journal_).parent_path()));
    }
    return done == steps_.size();
}

namespace {

// Far more than the longest change of a level set (every level moved down a number) takes.
constexpr std::size_t kLongestJournal = 16384;

// Keeps a journal line from reaching outside its folder. The length 3 is given so that the NUL
// counts as a forbidden character instead of ending the list.
bool BareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The step on one line of a journal, if it is one whose name `known` accepts.
std::optional<JournalStep> StepOn(std::string_view line, bool (*known)(std::string_view)) {
    constexpr std::pair<std::string_view, JournalStep::Kind> kWords[] = {
        {"rename ", JournalStep::Kind::rename}, {"remove ", JournalStep::Kind::remove}};
    for (const auto& [word, kind] : kWords) {
        if (line.substr(0, word.size()) != word) continue;
        const std::string_view name = line.substr(word.size());
        if (!BareName(name) || !known(name)) return std::nullopt;
        return JournalStep{kind, std::string(name)};
    }
    return std::nullopt;
}

}  // namespace

JournalState ReadJournal(const std::string& path, bool (*known)(std::string_view name),
                         std::vector<JournalStep>& steps, std::string& error) {
    steps.clear();
    InputFile file = InputFile::Open(path);
    if (file.Result() == InputFile::Status::missing) return JournalState::none;
    if (!file.IsOpen()) {
        error = file.Reason();
        return JournalState::damaged;
    }
    // One byte more than allowed, so that a journal over the limit shows itself by filling the
    // buffer past it.
    std::string text(kLongestJournal + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const std::optional<std::size_t> got = file.Read(std::span(text).subspan(filled));
        if (!got) {
            error = file.Reason();
            return JournalState::damaged;
        }
        if (*got == 0) break;
        filled += *got;
    }
    text.resize(filled);
    if (filled > kLongestJournal) {
        error = "longer than any change";
        return JournalState::damaged;
    }
    // Each line ends in a newline, so a missing last one means lost text. It also guarantees that
    // the search in the loop below finds an end.
    if (text.empty() || text.back() != '\n') {
        error = "cut short";
        return JournalState::damaged;
    }
    std::string_view rest(text);
    for (std::size_t line = 1; !rest.empty(); ++line) {
        const std::size_t end = rest.find('\n');
        const std::optional<JournalStep> step = StepOn(rest.substr(0, end), known);
        if (!step) {
            // No steps are handed out from a journal that is only partly readable.
            steps.clear();
            error = "line " + std::to_string(line) + " is not a step of a change";
            return JournalState::damaged;
        }
        steps.push_back(*step);
        // For "rename a" the newline is at 8, so 9 characters go and the next line begins.
        rest.remove_prefix(end + 1);
    }
    return JournalState::read;
}

// Can be run again after being interrupted itself, since the journal stays until every step is
// done and synced. With no journal the step list is empty and only the sweep does anything.
bool FinishChanges(const std::string& folder, const std::string& journalName,
                   bool (*known)(std::string_view name), std::string& error) {
    const std::string journal = Utf8Of(PathOf(folder) / PathOf(journalName));
    std::vector<JournalStep> steps;
    std::string reason;
    const JournalState state = ReadJournal(journal, known, steps, reason);
    if (state == JournalState::damaged) {
        error = journal + ": " + reason;
        return false;
    }
    for (const JournalStep& step : steps) {
        const std::string path = Utf8Of(PathOf(folder) / PathOf(step.name));
        if (step.kind == JournalStep::Kind::remove) {
            if (RemoveFile(path, reason)) continue;
            error = path + ": " + reason;
            return false;
        }
        const Presence fresh = PresenceOf(FreshName(path), reason);
        if (fresh == Presence::none) continue;  // its name taken already
        if (fresh == Presence::unknown) {
            error = FreshName(path) + ": " + reason;
            return false;
        }
        if (fresh != Presence::file) {
            error = FreshName(path) + ": not a file a change wrote";
            return false;
        }
        if (!TakeName(path, reason)) {
            error = path + ": " + reason;
            return false;
        }
    }
    if (state == JournalState::read) SyncFolder(folder);

    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(PathOf(folder), failure)) {
        const fs::path name = entry.path().filename();
        // Only the last extension is cut off: "lev13.res.new" gives "lev13.res", which is what
        // `known` is asked about. Other files ending in ".new" are left alone.
        if (name.extension() != ".new") continue;
        const std::string base = Utf8Of(name.stem());
        std::string ignored;
        if (base == journalName || known(base)) RemoveFile(Utf8Of(entry.path()), ignored);
    }
    if (state == JournalState::read) {
        if (!RemoveFile(journal, reason)) {
            error = journal + ": " + reason;
            return false;
        }
        SyncFolder(folder);
    }
    return true;
}

}  // namespace lapinor::platform
