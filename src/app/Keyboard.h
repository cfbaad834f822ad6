/*
 * Declares the entry points through which key presses, key releases and typed characters reach the
 * Application.
 */
#pragma once

#include <cstdint>

#include "platform/Keys.h"

namespace lapinor {

class Application;

void HandleKeyDown(Application& app, std::uint16_t key, platform::ShiftState shift);
void HandleKeyUp(Application& app, std::uint16_t key, platform::ShiftState shift);
void HandleTypedCharacter(Application& app, unsigned char ch);

}  // namespace lapinor
