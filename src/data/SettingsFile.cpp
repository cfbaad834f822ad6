#include "data/SettingsFile.h"

#include "data/SaveFile.h"
#include "data/TextReader.h"

namespace lapinor {
namespace {

constexpr const char* kSettingsFile = "system\\settings.dat";
constexpr const char* kVersion = "1.6b";

bool Has(const std::string& line, const char* word) {
    return line.find(word) != std::string::npos;
}
const char* Word(bool value) {
    return value ? "TRUE" : "FALSE";
}

}  // namespace

void LoadSettings(Settings& s, const platform::GameFolders& folders) {
    s = Settings{};
    TextReader file(folders.ForReading(kSettingsFile));
    if (file.Opened()) {
        s.firstRun = false;
        file.ReadLine();  // the version, never examined
        s.playerName = file.ReadLine();
        // Two kinds of switch: the first two are on only when they say so, the sound switches
        // are off only when they say so.
        if (!file.AtEnd()) s.useSkin = Has(file.ReadLine(), "TRUE");
        if (!file.AtEnd()) s.showFps = Has(file.ReadLine(), "TRUE");
        if (!file.AtEnd()) s.skinName = file.ReadLine();
        if (!file.AtEnd()) s.soundsOn = !Has(file.ReadLine(), "FALSE");
        if (!file.AtEnd()) s.musicOn = !Has(file.ReadLine(), "FALSE");
        if (!file.AtEnd()) s.musicVolume = file.ReadInteger().value_or(s.musicVolume);
        if (!file.AtEnd()) s.soundVolume = file.ReadInteger().value_or(s.soundVolume);
    }
    if (file.Unreadable()) {
        // The player's settings are there but out of reach; the defaults of this run must not
        // take their place at exit.
        s.keepFile = true;
        ReportUnreadable(file);
    }
    if (s.firstRun) s.useSkin = true;
}

void SaveSettings(const Settings& s, const platform::GameFolders& folders) {
    if (s.keepFile) return;
    std::string text;
    for (const std::string& line :
         {std::string(kVersion), s.playerName, std::string(Word(s.useSkin)),
          std::string(Word(s.showFps)), s.skinName, std::string(Word(s.soundsOn)),
          std::string(Word(s.musicOn)), std::to_string(s.musicVolume),
          std::to_string(s.soundVolume)}) {
        text += line + "\r\n";
    }
    SaveDataFile(folders, kSettingsFile, text);
}

}  // namespace lapinor
