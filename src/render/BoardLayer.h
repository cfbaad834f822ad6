#pragma once

namespace lapinor {

class Application;

// Redraws the cached still part of the board: picture, cover and rabbits.
void RebuildBoardLayer(Application& app);

}  // namespace lapinor
