/*
 * Declares the keyboard event handlers, which work on the Application passed in; its forward
 * declaration suffices for references.
 */
#pragma once

#include <cstdint>

#include "platform/Keys.h"

namespace lapinor {

class Application;

void FormKeyDown(Application& app, std::uint16_t key, platform::ShiftState shift);
void FormKeyUp(Application& app, std::uint16_t key, platform::ShiftState shift);
void FormKeyPress(Application& app, unsigned char ch);

}  // namespace lapinor
