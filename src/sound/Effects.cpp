#include "sound/Effects.h"

#include "app/Application.h"

namespace lapinor {

// There are no effect channels to play on yet.
void PlaySound1(Application&, const std::string&) {}
void PlaySound2(Application&, const std::string&) {}

}  // namespace lapinor
