#include <gtest/gtest.h>

#include "game/NewGame.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::TestGame;

TEST(Startup, OpensTheWindowWithItsCaptionAndDesignSize) {
    TestGame game;
    EXPECT_TRUE(game.window.Shown());
    EXPECT_EQ(game.window.Caption(), "Lapinor v.1.6b");
    EXPECT_EQ(game.window.ClientSize(), (Size{601, 401}));
}

TEST(Startup, LeavesACoveredBoardWithNoGameToResume) {
    TestGame game;
    const GameState& s = game.app->state;
    EXPECT_FALSE(game.app->gameTickTimer.Enabled());
    EXPECT_FALSE(s.canResume);
    EXPECT_EQ(s.snakeLength, 0);
    EXPECT_EQ(s.coveredCount, 384);
    EXPECT_EQ(s.coverList[1], (Cell{1, 1}));
    EXPECT_EQ(s.coverList[24], (Cell{24, 1}));
    EXPECT_EQ(s.coverList[25], (Cell{1, 2}));
    EXPECT_EQ(s.coverList[384], (Cell{24, 16}));
    for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(s.rabbits[i], (Cell{0, 0}));
    EXPECT_TRUE(game.app->drawEnabled);
    EXPECT_TRUE(game.app->appActive);
    EXPECT_TRUE(game.app->frameRateTimer.Enabled());
    EXPECT_TRUE(game.app->caretAndMusicTimer.Enabled());
}

TEST(Startup, FirstStartShowsHelp) {
    TestGame game;
    EXPECT_EQ(game.app->state.screenMode, smHelp);
    EXPECT_FALSE(game.app->settings.firstRun);
}

// A screen where nothing moves is sent to the window once; the frame counter, shown, changes it
// once a second and counts the frames sent.
TEST(Startup, AStillScreenIsPaintedOnceAndTheCounterCountsTheFramesPainted) {
    TestGame game(4);  // a frame takes 4 ms
    game.RunFor(2001);
    EXPECT_EQ(game.window.PresentCount(), 1);
    EXPECT_EQ(game.window.Presented().Width(), 601);
    game.app->settings.showFps = true;
    game.RunFor(3000);
    // Switched on unseen at 2001, the counter shows "FPS=0" at its next second (3000: the caret's
    // blinks at 2400 and 2800 are not on this screen and paint nothing), "FPS=1" at 4000 for the
    // frame of 3000, and "FPS=1" again at 5000 is not sent: nothing changed.
    EXPECT_EQ(game.window.PresentCount(), 3);
    EXPECT_EQ(game.app->frames.fps, 1);
}

// While a game is played, frames follow the snake, never oftener than the display refreshes.
TEST(Startup, FramesFollowTheGameAndKeepToTheDisplaysRefresh) {
    for (std::int32_t rate : {0, 60, 75, 144}) {
        TestGame game(4);
        game.window.SetRefreshRate(rate);
        NewGame(game.app->game);
        game.app->settings.showFps = true;
        game.RunFor(2001);
        const std::int32_t fps = game.app->frames.fps;
        EXPECT_GE(fps, 3) << rate;  // a step at least every 300 ms at the slowest speed
        // The game tick is 50 a second; nothing else moves the frame.
        EXPECT_LE(fps, rate == 0 ? 50 : std::min(rate, 50)) << rate;
        EXPECT_LE(game.window.PresentCount(), 2 * 51) << rate;
    }
}

TEST(Startup, CaretBlinksEveryFourHundredMilliseconds) {
    TestGame game(1);
    bool before = game.app->screens.caretVisible;
    game.RunFor(399);
    EXPECT_EQ(game.app->screens.caretVisible, before);
    game.RunFor(2);
    EXPECT_NE(game.app->screens.caretVisible, before);
}

TEST(WindowEvents, MinimiseStopsTheTickAndTheDrawingUntilRestored) {
    TestGame game;
    NewGame(game.app->game);
    game.window.PostWindowEvent(platform::EventKind::minimize);
    game.RunFor(1000);  // the sample taken after the first minimised second
    EXPECT_FALSE(game.app->gameTickTimer.Enabled());
    EXPECT_FALSE(game.app->drawEnabled);
    std::int64_t presented = game.window.PresentCount();
    game.RunFor(1000);
    EXPECT_EQ(game.window.PresentCount(), presented);
    EXPECT_EQ(game.app->frames.fps, 0);
    std::int32_t playTime = game.app->state.playTime;
    EXPECT_EQ(playTime, 0);

    game.window.PostWindowEvent(platform::EventKind::restore);
    game.RunFor(200);
    EXPECT_TRUE(game.app->gameTickTimer.Enabled());
    EXPECT_TRUE(game.app->drawEnabled);
    EXPECT_TRUE(game.app->appActive);
    EXPECT_GT(game.window.PresentCount(), presented);
    EXPECT_GT(game.app->state.playTime, 0);
}

TEST(WindowEvents, DeactivateFreezesTheGameButKeepsDrawing) {
    TestGame game;
    NewGame(game.app->game);
    game.app->settings.showFps = true;
    game.window.PostWindowEvent(platform::EventKind::deactivate);
    game.Pump();
    std::int32_t playTime = game.app->state.playTime;
    std::int64_t presented = game.window.PresentCount();
    game.RunFor(1500);  // the frame counter changes meanwhile
    EXPECT_EQ(game.app->state.playTime, playTime);
    EXPECT_GT(game.window.PresentCount(), presented);
    EXPECT_EQ(game.app->state.screenMode, smPlaying);

    game.window.PostWindowEvent(platform::EventKind::activate);
    game.RunFor(100);
    EXPECT_GT(game.app->state.playTime, playTime);
}

TEST(WindowEvents, ActivatingAMenuClearsTheHotItemAndKeepsTheTickOff) {
    TestGame game;
    game.app->screens.hotItem = 3;
    game.window.PostWindowEvent(platform::EventKind::activate);
    game.Pump();
    EXPECT_EQ(game.app->screens.hotItem, hiNone);
    EXPECT_FALSE(game.app->gameTickTimer.Enabled());
    EXPECT_EQ(game.app->state.screenMode, smHelp);
}

TEST(Keyboard, AltFTogglesTheFrameCounterOnEveryScreen) {
    TestGame game;
    platform::ShiftState alt;
    alt.alt = true;
    game.window.PostKeyDown(platform::vkF);
    game.Pump();
    EXPECT_FALSE(game.app->settings.showFps);
    game.window.PostKeyDown(platform::vkF, alt);
    game.Pump();
    EXPECT_TRUE(game.app->settings.showFps);
    game.window.PostKeyDown(platform::vkF, alt);
    game.Pump();
    EXPECT_FALSE(game.app->settings.showFps);
}

TEST(Shutdown, TheLoopEndsOnQuit) {
    TestGame game;
    game.window.PostWindowEvent(platform::EventKind::quit);
    game.app->Run();
    EXPECT_TRUE(game.app->loop.Terminated());
}

}  // namespace
}  // namespace lapinor
