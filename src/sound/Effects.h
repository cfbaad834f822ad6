#pragma once

#include <string>

namespace lapinor {

class Application;

// Plays an effect file on effect channel 1 or 2; nothing while effects are off or the file is
// missing.
void PlaySound1(Application& app, const std::string& path);
void PlaySound2(Application& app, const std::string& path);

}  // namespace lapinor
