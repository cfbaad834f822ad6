/*
 * Checks what a change of screen does to the game clock, the hot item and the finished flag. Each
 * test builds its own TestGame, drives it through SetScreen, the two Show functions or posted
 * window events, and lets time pass with RunFor. The tick timer and state.playTime then tell
 * whether the game ran.
 */
#include "app/Screens.h"

#include <gtest/gtest.h>

#include "game/NewGame.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::TestGame;

TEST(Screens, OnlyThePlayingScreenRunsTheGameClock) {
    const ScreenMode modes[] = {smPaused,  smMainMenu,  smHelp,       smQuestion,
                                smMessage, smNameEntry, smHallOfFame, smSettings};
    for (ScreenMode mode : modes) {
        TestGame game;
        NewGame(game.app->game);
        // Set before each switch, since the screens in the list reset it to hiNone while smPlaying
        // must leave the 4 alone.
        game.app->screens.hotItem = 4;
        SetScreen(*game.app, mode);
        EXPECT_FALSE(game.app->gameTickTimer.Enabled()) << int{mode};
        EXPECT_EQ(game.app->screens.hotItem, hiNone);
        game.RunFor(500);
        EXPECT_EQ(game.app->state.playTime, 0) << int{mode};
        game.app->screens.hotItem = 4;
        SetScreen(*game.app, smPlaying);
        EXPECT_EQ(game.app->screens.hotItem, 4);  // the playing screen leaves it as it was
        game.RunFor(100);
        EXPECT_GT(game.app->state.playTime, 0) << int{mode};
    }
}

TEST(Screens, MessageMarksTheGameFinishedAndQuestionDoesNot) {
    TestGame game;
    // The question comes first because the flag, once set by the message, would hide whether the
    // question sets it too. It also fills the second line, which the message call with one text
    // leaves as "two".
    ShowQuestionScreen(*game.app, "one", "two");
    EXPECT_EQ(game.app->state.screenMode, smQuestion);
    EXPECT_EQ(game.app->screens.messageLine1, "one");
    EXPECT_EQ(game.app->screens.messageLine2, "two");
    EXPECT_FALSE(game.app->state.gameFinished);
    ShowMessageScreen(*game.app, "done");
    EXPECT_EQ(game.app->state.screenMode, smMessage);
    EXPECT_EQ(game.app->screens.messageLine1, "done");
    EXPECT_EQ(game.app->screens.messageLine2, "two");
    EXPECT_TRUE(game.app->state.gameFinished);
}

TEST(Screens, ComingBackToTheWindowReentersTheScreenItLeft) {
    struct Case {
        ScreenMode mode;
        platform::EventKind away, back;
        bool ticking;
    };
    const Case cases[] = {
        {smPlaying, platform::EventKind::deactivate, platform::EventKind::activate, true},
        {smPlaying, platform::EventKind::minimize, platform::EventKind::restore, true},
        {smPaused, platform::EventKind::deactivate, platform::EventKind::activate, false},
        {smPaused, platform::EventKind::minimize, platform::EventKind::restore, false},
    };
    for (const Case& c : cases) {
        TestGame game;
        NewGame(game.app->game);
        SetScreen(*game.app, c.mode);
        game.window.PostWindowEvent(c.away);
        game.RunFor(300);
        // Taken after the 300 ms away, so only time gained since the return counts: play time must
        // pass this value for smPlaying and must not for smPaused.
        std::int32_t frozen = game.app->state.playTime;
        EXPECT_FALSE(game.app->gameTickTimer.Enabled());
        game.window.PostWindowEvent(c.back);
        game.RunFor(300);
        EXPECT_EQ(game.app->state.screenMode, c.mode);
        EXPECT_EQ(game.app->gameTickTimer.Enabled(), c.ticking);
        EXPECT_EQ(game.app->state.playTime > frozen, c.ticking);
    }
}

}  // namespace
}  // namespace lapinor
