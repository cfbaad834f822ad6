#pragma once

namespace lapinor {

class Application;

void LoadHallOfFame(Application& app);
void SaveHallOfFame(Application& app);

}  // namespace lapinor
