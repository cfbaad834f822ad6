#pragma once

#include <string>

#include "game/GameState.h"
#include "ui/Texts.h"

namespace lapinor {

class Application;

constexpr const char* kNewGameQuestion = ui::texts::newGameQuestion.russian;

// The only way the screen changes: the game tick runs only while playing.
void SetScreen(Application& app, ScreenMode mode);
void ShowMessageScreen(Application& app, const std::string& text);
void ShowQuestionScreen(Application& app, const std::string& line1, const std::string& line2);

}  // namespace lapinor
