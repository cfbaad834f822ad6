#pragma once

namespace lapinor {

class Application;

void ReadLevelCount(Application& app);

}  // namespace lapinor
