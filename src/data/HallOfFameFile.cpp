#include "data/HallOfFameFile.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "data/SaveFile.h"
#include "data/TextReader.h"
#include "platform/Files.h"

namespace lapinor {
namespace {

constexpr const char* kHallOfFameFile = "system\\hiscores.dat";
constexpr const char* kHeader = "//Do NOT modify this file!";
constexpr std::int32_t kPlaces = 10;
// Another copy of the game holds the folder only while it reads and writes this small file; past
// this the save goes ahead alone rather than keep a closing game waiting.
constexpr std::chrono::milliseconds kSavePatience{5000};

using Entries = std::vector<ScoreRecord>;

Entries ReadEntries(TextReader& file) {
    Entries entries;
    if (!file.Opened()) return entries;
    file.ReadLine();  // the header, never examined
    while (!file.AtEnd() && entries.size() < kPlaces) {
        ScoreRecord& entry = entries.emplace_back();
        file.ReadLine();  // the empty separator
        entry.name = file.ReadLine();
        // A number that cannot be read counts as no result at all.
        entry.percent = file.ReadInteger().value_or(0);
        entry.seconds = file.ReadInteger().value_or(0);
    }
    return entries;
}

void SetEntries(HallOfFame& table, const Entries& entries) {
    table.entryCount = static_cast<std::int32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        table.entries[static_cast<std::int32_t>(i) + 1] = entries[i];
    }
}

// The results this copy made since it read the file: its counted entries less those it read.
Entries MadeHere(const HallOfFame& table) {
    Entries read = table.asRead;
    Entries made;
    for (std::int32_t i = 1; i <= table.entryCount; ++i) {
        const auto same = std::find(read.begin(), read.end(), table.entries[i]);
        if (same == read.end()) {
            made.push_back(table.entries[i]);
        } else {
            read.erase(same);
        }
    }
    return made;
}

// Another copy of the game saved its results since this one read the file: they are kept, and
// this copy's own results ranked in among them. The file's results were saved first, so of two
// equal results theirs stays ahead, as an older equal result does.
void TakeInResultsSavedMeanwhile(HallOfFame& table, const Entries& onDisk) {
    Entries merged = onDisk;
    const Entries made = MadeHere(table);
    merged.insert(merged.end(), made.begin(), made.end());
    std::stable_sort(merged.begin(), merged.end(), RanksAbove);
    if (merged.size() > kPlaces) merged.resize(kPlaces);
    SetEntries(table, merged);
}

std::string FileBytes(const HallOfFame& table) {
    std::string text = std::string(kHeader) + "\r\n";
    for (std::int32_t i = 1; i <= table.entryCount; ++i) {
        const ScoreRecord& entry = table.entries[i];
        text += "\r\n" + entry.name + "\r\n" + std::to_string(entry.percent) + "\r\n" +
                std::to_string(entry.seconds) + "\r\n";
    }
    return text;
}

}  // namespace

void LoadHallOfFame(HallOfFame& table, const platform::GameFolders& folders) {
    table = HallOfFame{};
    TextReader file(folders.ForReading(kHallOfFameFile));
    table.asRead = ReadEntries(file);
    SetEntries(table, table.asRead);
    if (file.Unreadable()) {
        // The player's results are there but out of reach; an empty table must not replace them.
        table.keepFile = true;
        ReportUnreadable(file);
    }
}

void SaveHallOfFame(HallOfFame& table, const platform::GameFolders& folders,
                    const bool* resultAwaitingName) {
    if (table.keepFile) return;
    // What the file held when read and what was written in its place, for `kept` to tell the
    // table which of the two the file holds now.
    auto found = std::make_shared<std::optional<Entries>>();
    auto written = std::make_shared<Entries>();
    platform::UpdateSharedFile(
        folders.ForWriting(kHallOfFameFile), kSavePatience,
        [&folders, &table, resultAwaitingName, found, written] {
            // A result waiting for its name stands in the table in place of a counted one, which
            // the file must keep: the table is written once the name is given. (In the browser
            // the update may come a moment after it was asked for.)
            if (resultAwaitingName && *resultAwaitingName) return false;
            Entries onDisk;
            bool unreadable = false;
            {
                // Closed before the new file takes its name: Windows will not replace a file
                // that is open.
                TextReader file(folders.ForReading(kHallOfFameFile));
                onDisk = ReadEntries(file);
                unreadable = file.Unreadable();
            }
            if (!unreadable) *found = onDisk;
            // A file nobody else changed is written from the table alone, exactly as it always
            // was.
            if (!unreadable && onDisk != table.asRead) {
                TakeInResultsSavedMeanwhile(table, onDisk);
            }
            written->assign(table.entries.items.begin(),
                            table.entries.items.begin() + table.entryCount);
            return SaveDataFile(folders, kHallOfFameFile, FileBytes(table));
        },
        [&table, found, written](bool kept) {
            // Results not kept still count as this copy's own: the next save ranks them in
            // again among what the file holds, and never takes the other copies' results read
            // meanwhile for its own.
            if (kept) {
                table.asRead = *written;
            } else if (*found) {
                table.asRead = **found;
            }
        });
}

bool CountsExactly(const HallOfFame& table, const std::vector<ScoreRecord>& results) {
    return static_cast<std::size_t>(table.entryCount) == results.size() &&
           std::equal(results.begin(), results.end(), table.entries.items.begin());
}

bool HasUnsavedResults(const HallOfFame& table) {
    return !table.keepFile && !CountsExactly(table, table.asRead);
}

}  // namespace lapinor
