// The game as a web page: the same game on the browser's back end. Its content is the site's and
// only read; the player's settings, hall of fame and levels are kept in the browser's storage.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/Application.h"
#include "app/LanguageChoice.h"
#include "app/Shell.h"
#include "data/HallOfFameFile.h"
#include "data/LevelSet.h"
#include "entry/PageLevels.h"
#include "game/Ranking.h"
#include "platform/web/PackedFiles.h"
#include "platform/web/SiteTracks.h"
#include "platform/web/Storage.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebFolders.h"
#include "platform/web/WebWindow.h"

namespace {

// clang-format off
EM_JS(char*, lapinor_page_language, (int asked), {
    const text = Module.lapinorPage.language(asked !== 0);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(void, lapinor_page_started, (void* game), {
    Module.lapinorPage.started(game);
});

EM_JS(void, lapinor_page_ended, (), {
    Module.lapinorPage.ended();
});
// clang-format on

std::string PageLanguage(bool asked) {
    char* text = lapinor_page_language(asked ? 1 : 0);
    std::string language = text;
    std::free(text);
    return language;
}

}  // namespace

// The page is being left (closed, reloaded, or sent away from): its exit, and the game saves as
// it does at its own. When the page is only hidden, a result still waiting for its name keeps
// waiting. Only what the files do not hold yet is written: a closing page writes without reading
// the storage first, and a hall of fame with nothing new written so could take the place of a
// result another tab saved just before.
extern "C" EMSCRIPTEN_KEEPALIVE void lapinor_page_leaving(void* game, int closing) {
    auto& app = *static_cast<lapinor::Application*>(game);
    if (closing != 0) lapinor::CountResultAwaitingName(app.game);
    if (lapinor::HasUnsavedResults(app.hallOfFame))
        lapinor::SaveHallOfFame(app.hallOfFame, app.folders, &app.state.resultAwaitingName);
    lapinor::SaveChangedSettings(app);
}

// The screen the game shows, as it numbers them (game/GameState.h), for the page to lay its own
// controls around: its buttons step aside from a game being played, and a phone's keyboard opens
// where a name is typed.
extern "C" EMSCRIPTEN_KEEPALIVE int lapinor_screen_shown(void* game) {
    return static_cast<lapinor::Application*>(game)->state.screenMode;
}

int main() {
    const bool kept = lapinor::platform::OpenPlayerStorage();
    (void)kept;  // the page says so itself; the game plays on either way
    lapinor::platform::PlaceSiteTracks();
    lapinor::platform::WebWindow window;
    lapinor::Application app(window,
                             lapinor::platform::GameFolders(lapinor::platform::kPlayerFolder,
                                                            lapinor::platform::kContentFolder));
    // The game's fonts have read the glyph atlas.
    lapinor::platform::LetPackedDownloadGo();
    app.language = lapinor::LanguageForPage(PageLanguage(true), PageLanguage(false));
    window.AfterEachFrame([&app] {
        bool changed = false;
        if (lapinor::platform::PlayerFilesChangedElsewhere()) {
            app.state.levelCount = lapinor::ReadLevelCount(app.folders);
            changed = true;
        }
        return lapinor::AnswerLevelRequests(app.folders, app.state.levelCount) || changed;
    });
    app.Start();
    app.audioOutput = lapinor::platform::WebAudioOutput::Open(app.sound.mixer);
    lapinor_page_started(&app);
    app.Run();
    // The hall of fame saved at the exit hears from the storage later, and reaches into `app`.
    lapinor::platform::AwaitSharedFileUpdates();
    lapinor_page_ended();
    return 0;
}
