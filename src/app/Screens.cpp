#include "app/Screens.h"

#include "app/Application.h"
#include "app/Soundtrack.h"
#include "game/Ranking.h"

namespace lapinor {

void SetScreen(Application& app, ScreenMode mode) {
    // Leaving the way to the name entry any other way still counts the result it was waiting for.
    if (mode != smMessage && mode != smNameEntry) CountResultAwaitingName(app.game);
    if (mode == smPlaying) {
        app.gameTickTimer.SetEnabled(true);
    } else {
        app.gameTickTimer.SetEnabled(false);
        app.screens.hotItem = hiNone;
    }
    app.state.screenMode = mode;
    UpdateMusic(app);
}

void ShowMessageScreen(Application& app, const std::string& text) {
    app.screens.messageLine1 = text;
    SetScreen(app, smMessage);
    app.state.gameFinished = true;
}

void ShowQuestionScreen(Application& app, const std::string& line1, const std::string& line2) {
    app.screens.messageLine1 = line1;
    app.screens.messageLine2 = line2;
    SetScreen(app, smQuestion);
}

}  // namespace lapinor
