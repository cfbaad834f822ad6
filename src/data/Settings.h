#pragma once

#include <cstdint>
#include <string>

namespace lapinor {

// The player's options, with their defaults.
struct Settings {
    std::string playerName = "Anonimus";  // Windows-1251
    bool useSkin = false;
    bool showFps = false;
    std::string skinName = "default";
    bool soundsOn = true;
    bool musicOn = true;
    std::int32_t musicVolume = 1000;
    std::int32_t soundVolume = 1000;
    bool firstRun = true;   // no settings file was found; not stored
    bool keepFile = false;  // the file is there but could not be read: it is not replaced at exit

    bool operator==(const Settings&) const = default;
};

}  // namespace lapinor
