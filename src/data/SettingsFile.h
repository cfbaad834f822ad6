#pragma once

namespace lapinor {

class Application;

void LoadSettings(Application& app);
void SaveSettings(Application& app);

}  // namespace lapinor
