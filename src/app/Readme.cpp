#include "app/Readme.h"

#include "app/Application.h"

namespace lapinor {

// The read-me cannot be opened from the game yet.
void OpenReadme(Application&) {}

}  // namespace lapinor
