/*
 * Guards the look of the Russian screens by comparing a hash of each painted frame with a stored
 * one. For each Scene a new TestGame deals the same board, setUp brings up the screen and its
 * values, Pump paints it, and Fingerprint reduces the presented image to 64 bits. A mismatch tells
 * which scene changed but not where, so the picture itself has to be looked at.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "app/Screens.h"
#include "game/NewGame.h"
#include "support/TestGame.h"
#include "ui/Layout.h"

// Every screen painted in Russian, fingerprinted pixel by pixel. The fingerprints were taken from
// the game as Russian players have always seen it, with the Liberation fonts of Debian 12; a
// change to any text, offset or widget of a Russian screen shows up here.

namespace lapinor {
namespace {

using testing::TestGame;

// Each step takes in a whole pixel value rather than a single byte, so the result differs from a
// bytewise FNV-1a of the same data. Changing the scan order or the step makes all stored
// fingerprints invalid.
std::uint64_t Fingerprint(const platform::Image& image) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            hash = (hash ^ image.PixelAt(x, y)) * 1099511628211ull;
        }
    }
    return hash;
}

struct Scene {
    const char* what;
    std::function<void(Application&)> setUp;
    std::uint64_t fingerprint;
};

// Ranks the second row, so the name entry has a result to report (40% in 600 seconds) and the
// table has one marked row among plain ones. The 9 seconds of the third row need a padded zero.
void RankedGame(Application& app) {
    HallOfFame& hof = app.hallOfFame;
    hof.entryCount = 3;
    hof.entries[1] = {"Ada", 57, 65};
    hof.entries[2] = {"\xC1\xEE\xF0\xE8\xF1", 40, 600};  // Борис
    hof.entries[3] = {"Anonimus", 12, 9};
    app.state.recordRank = 2;
}

TEST(ScreensInRussian, EveryScreenIsPaintedAsItAlwaysWas) {
    const Scene scenes[] = {
        {"main menu with a game to resume, Settings hot",
         [](Application& app) {
             SetScreen(app, smMainMenu);
             app.state.canResume = true;
             app.screens.hotItem = hiSettings;
         },
         0x9ed6a333064ef818},
        {"main menu of a fresh start",
         [](Application& app) {
             SetScreen(app, smMainMenu);
             app.state.canResume = false;
         },
         0xc0428f13ce9be754},
        {"settings, music on and sounds off, music slider hot",
         [](Application& app) {
             SetScreen(app, smSettings);
             app.settings.musicOn = true;
             app.settings.soundsOn = false;
             app.settings.musicVolume = 700;
             app.settings.soundVolume = 300;
             app.settings.skinName = "myskin";
             app.screens.hotItem = hiMusicVolume;
         },
         0x88b8ef2b7d4f68},
        {"settings, OK hot",
         [](Application& app) {
             SetScreen(app, smSettings);
             app.screens.hotItem = hiOk;
         },
         0x92932ef4d45a72a5},
        {"help", [](Application& app) { SetScreen(app, smHelp); }, 0x78620be5dd15d4eb},
        {"question, Exit hot",
         [](Application& app) {
             ShowQuestionScreen(
                 app, "\xCD\xE0\xF7\xE0\xF2\xFC \xED\xEE\xE2\xF3\xFE \xE8\xE3\xF0\xF3?", "");
             app.screens.hotItem = hiExit;
         },
         0x9cec10b3ab86bc51},
        {"message",
         [](Application& app) {
             ShowMessageScreen(
                 app, "\xD1\xF2\xE5\xED\xEA\xE0- \xFD\xF2\xEE \xE1\xEE\xEB\xFC\xED\xEE!  X_x");
             app.screens.hotItem = hiOk;
         },
         0x2867033ba3d4eb64},
        {"name entry",
         [](Application& app) {
             RankedGame(app);
             SetScreen(app, smNameEntry);
             app.settings.playerName = "Ada";
         },
         0xaaf4b12a3fd19a7e},
        {"hall of fame",
         [](Application& app) {
             RankedGame(app);
             SetScreen(app, smHallOfFame);
         },
         0x72179e768062fa09},
        {"pause", [](Application& app) { SetScreen(app, smPaused); }, 0xccaaebee0dd68b08},
    };
    for (const Scene& scene : scenes) {
        TestGame game;
        // TestGame has already started a game from another seed. Restarting the sequence just
        // before NewGame fixes the draws the new board is made from, and the board shows around
        // the menus and dialogs, so it counts in the hash.
        game.app->random.Restart(7);
        game.app->random.Freeze(true);
        NewGame(game.app->game);
        // Runs after NewGame, so the values a scene sets are the ones painted.
        scene.setUp(*game.app);
        game.Pump();
        const std::uint64_t print = Fingerprint(game.window.Presented());
        // The actual value is printed in hexadecimal, ready to be stored when a change is
        // intended. Leading zeros are not printed, which is why a fingerprint can have fewer than
        // 16 digits.
        EXPECT_EQ(print, scene.fingerprint) << scene.what << ": 0x" << std::hex << print;
    }
}

}  // namespace
}  // namespace lapinor
