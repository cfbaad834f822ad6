#pragma once

#include <string>

#include "game/GameState.h"

namespace lapinor {

class Application;

// Начать новую игру?
constexpr char kNewGameQuestion[] =
    "\xCD\xE0\xF7\xE0\xF2\xFC \xED\xEE\xE2\xF3\xFE \xE8\xE3\xF0\xF3?";

// The only way the screen changes: the game tick runs only while playing.
void SetScreen(Application& app, ScreenMode mode);
void ShowMessageScreen(Application& app, const std::string& text);
void ShowQuestionScreen(Application& app, const std::string& line1, const std::string& line2);

}  // namespace lapinor
