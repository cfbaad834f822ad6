// The game as a web page: the same game on the browser's back end. Its content is the site's and
// only read; the player's settings, hall of fame and levels are kept in the browser's storage.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "PageLevels.h"
#include "app/Application.h"
#include "app/LanguageChoice.h"
#include "data/HallOfFameFile.h"
#include "data/LevelSet.h"
#include "data/SettingsFile.h"
#include "game/Ranking.h"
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

// A result counted since the hall of fame was last written goes to the file at once: a closed tab
// or a crashed browser must not lose it.
void SaveNewResults(lapinor::Application& app) {
    const lapinor::HallOfFame& table = app.hallOfFame;
    const auto counted = static_cast<std::size_t>(table.entryCount);
    bool same = counted == table.asRead.size();
    for (std::size_t i = 0; same && i < counted; ++i) {
        same = table.entries.items[i] == table.asRead[i];
    }
    if (!same && !table.keepFile) lapinor::SaveHallOfFame(app);
}

}  // namespace

// The page is being left (closed, reloaded, or sent away from): its exit, and the game saves as
// it does at its own. When the page is only hidden, a result still waiting for its name keeps
// waiting. A hall of fame with nothing new is not written again: read before another tab's save,
// this tab's copy would be the newer one and take that save's place.
extern "C" EMSCRIPTEN_KEEPALIVE void lapinor_page_leaving(void* game, int closing) {
    auto& app = *static_cast<lapinor::Application*>(game);
    if (closing != 0) lapinor::CountResultAwaitingName(app);
    SaveNewResults(app);
    lapinor::SaveSettings(app);
}

int main() {
    const bool kept = lapinor::platform::OpenPlayerStorage();
    (void)kept;  // the page says so itself; the game plays on either way
    lapinor::platform::PlaceSiteTracks();
    lapinor::platform::WebWindow window;
    lapinor::Application app(window,
                             lapinor::platform::GameFolders(lapinor::platform::kPlayerFolder,
                                                            lapinor::platform::kContentFolder));
    app.language = lapinor::LanguageForPage(PageLanguage(true), PageLanguage(false));
    // Changed settings are written at once too: a tab may close without a word to the game.
    window.AfterEachFrame([&app, saved = app.settings]() mutable {
        bool changed = false;
        if (lapinor::platform::PlayerFilesChangedElsewhere()) {
            lapinor::ReadLevelCount(app);
            changed = true;
        }
        SaveNewResults(app);
        changed = lapinor::AnswerLevelRequests(app) || changed;
        if (app.settings == saved) return changed;
        lapinor::SaveSettings(app);
        saved = app.settings;
        return changed;
    });
    app.Start();
    bool done = false;
    app.OnIdle(done);
    app.audioOutput = lapinor::platform::WebAudioOutput::Open(app.mixer);
    lapinor_page_started(&app);
    app.Run();
    lapinor_page_ended();
    return 0;
}
