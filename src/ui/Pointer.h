#pragma once

#include <cstdint>

#include "platform/Keys.h"

namespace lapinor {

class Application;

void FormMouseMove(Application& app, platform::ShiftState shift, std::int32_t x, std::int32_t y);
void FormMouseDown(Application& app, platform::MouseButton button, platform::ShiftState shift,
                   std::int32_t x, std::int32_t y);

}  // namespace lapinor
