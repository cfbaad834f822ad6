#include "ui/Pointer.h"

#include "app/Application.h"

namespace lapinor {

// The screens have no widgets to point at yet.
void FormMouseMove(Application&, platform::ShiftState, std::int32_t, std::int32_t) {}
void FormMouseDown(Application&, platform::MouseButton, platform::ShiftState, std::int32_t,
                   std::int32_t) {}

}  // namespace lapinor
