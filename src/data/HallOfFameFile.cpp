#include "data/HallOfFameFile.h"

#include "app/Application.h"
#include "data/SaveFile.h"
#include "data/TextReader.h"

namespace lapinor {
namespace {

constexpr const char* kHallOfFameFile = "system\\hiscores.dat";
constexpr const char* kHeader = "//Do NOT modify this file!";
constexpr std::int32_t kPlaces = 10;

}  // namespace

void LoadHallOfFame(Application& app) {
    HallOfFame& table = app.hallOfFame;
    table = HallOfFame{};
    std::int32_t n = 0;
    TextReader file(app.folders.ForReading(kHallOfFameFile));
    if (file.Opened()) {
        file.ReadLine();  // the header, never examined
        while (!file.AtEnd() && n < kPlaces) {
            ++n;
            Tscorerecord& entry = table.entries[n];
            file.ReadLine();  // the empty separator
            entry.name = file.ReadLine();
            // A number that cannot be read counts as no result at all.
            entry.percent = file.ReadInteger().value_or(0);
            entry.seconds = file.ReadInteger().value_or(0);
        }
    }
    table.entryCount = n;
    if (file.Unreadable()) {
        // The player's results are there but out of reach; an empty table must not replace them.
        table.keepFile = true;
        ReportUnreadable(file);
    }
}

void SaveHallOfFame(Application& app) {
    const HallOfFame& table = app.hallOfFame;
    if (table.keepFile) return;
    std::string text = std::string(kHeader) + "\r\n";
    for (std::int32_t i = 1; i <= table.entryCount; ++i) {
        const Tscorerecord& entry = table.entries[i];
        text += "\r\n" + entry.name + "\r\n" + std::to_string(entry.percent) + "\r\n" +
                std::to_string(entry.seconds) + "\r\n";
    }
    SaveDataFile(app.folders, kHallOfFameFile, text);
}

}  // namespace lapinor
