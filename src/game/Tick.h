#pragma once

namespace lapinor {

class Application;

// One tick of the game timer: 20 ms more of game time, and a step when one is due.
void PhystimerTimer(Application& app);

}  // namespace lapinor
