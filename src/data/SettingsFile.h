#pragma once

#include "data/Settings.h"
#include "platform/GameFolders.h"

namespace lapinor {

// The player's options in "system\settings.dat"; a missing file gives the defaults and a first
// run, one out of reach the defaults and no writing over it.
void LoadSettings(Settings& settings, const platform::GameFolders& folders);
void SaveSettings(const Settings& settings, const platform::GameFolders& folders);

}  // namespace lapinor
