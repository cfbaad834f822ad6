/*
 * Tests the pointer on every screen by posting mouse events to a headless game. A move finds the
 * item under the pointer and stores it as the hot item; a later click acts on that stored item, so
 * the tests move first and click second. Dragging with the left button held changes a volume
 * slider directly from the move. Window positions are mapped back to the unscaled frame before
 * they are compared with the layout, which the last tests check with enlarged windows.
 */
#include "app/Pointer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/Screens.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::TestGame;
using namespace ui;

// Start a new game?
const std::string kStartNewGame = "\xCD\xE0\xF7\xE0\xF2\xFC \xED\xEE\xE2\xF3\xFE \xE8\xE3\xF0\xF3?";

struct Point {
    std::int32_t x, y;
};

// Halves are cut to whole pixels: a rectangle at (200, 120) of 200 by 40 gives (300, 140).
constexpr Point Centre(const LayoutRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

struct PointerGame : TestGame {
    // Pumps the loop, so the hot item is up to date when the call returns.
    void MoveTo(Point p, bool leftHeld = false) {
        platform::ShiftState shift;
        shift.left = leftHeld;
        window.PostMouseMove(p.x, p.y, shift);
        Pump();
    }
    // Sends no move of its own: call MoveTo first, or the click acts on whatever item was hot
    // before.
    void Click(Point p, platform::MouseButton button = platform::MouseButton::left) {
        window.PostMouseDown(p.x, p.y, button);
        Pump();
    }
    GameState& S() { return app->state; }
    Settings& O() { return app->settings; }
};

// With both edges inside, a rectangle 200 wide that starts at 200 covers 201 columns, 200 to 400.
TEST(PointInRect, BothEdgesAreInside) {
    constexpr LayoutRect r{200, 120, 200, 40};
    struct Case {
        std::int32_t x, y;
        bool inside;
    };
    constexpr Case kCases[] = {{200, 120, true},  {400, 160, true},  {300, 140, true},
                               {199, 140, false}, {401, 140, false}, {300, 119, false},
                               {300, 161, false}};
    for (const Case& c : kCases) EXPECT_EQ(PointInRect(c.x, c.y, r), c.inside) << c.x << "," << c.y;
}

TEST(Hover, FindsTheItemOfTheScreenShown) {
    struct Case {
        const char* what;
        ScreenMode screen;
        Point at;
        HotItem hot;
        // Rows that leave this out have the music on; only the row for the disabled slider turns
        // it off.
        bool musicOn = true;
    };
    // Several rows sit exactly on an edge to fix the sizes. At x 455 the name's button is missed
    // but the settings' button is hit, as the second is five pixels wider. The resume place is an
    // item even with no game to resume.
    const Case kCases[] = {
        {"resume place while nothing to resume", smMainMenu, {300, 90}, hiBack},
        {"new game, right edge", smMainMenu, {400, 160}, hiNewGame},
        {"just right of new game", smMainMenu, {401, 140}, hiNone},
        {"gap between two buttons", smMainMenu, {300, 115}, hiNone},
        {"settings", smMainMenu, {200, 170}, hiSettings},
        {"help", smMainMenu, {300, 240}, hiHelp},
        {"hall of fame", smMainMenu, {300, 290}, hiHallOfFame},
        {"exit", smMainMenu, {300, 360}, hiExit},
        {"readme", smHelp, {565, 300}, hiOk},
        {"to the menu", smHelp, {400, 390}, hiBack},
        {"question ok", smQuestion, {180, 230}, hiOk},
        {"question exit", smQuestion, {420, 270}, hiExit},
        {"message ok", smMessage, {350, 250}, hiOk},
        {"name ok is 45 wide", smNameEntry, {450, 250}, hiOk},
        {"name ok is not 50 wide", smNameEntry, {455, 250}, hiNone},
        {"try is 50 wide", smSettings, {455, 250}, hiTrySkin},
        {"settings ok", smSettings, {300, 370}, hiOk},
        {"music box", smSettings, {130, 100}, hiMusic},
        {"sounds box", smSettings, {350, 70}, hiSounds},
        {"use skin box", smSettings, {115, 165}, hiUseSkin},
        {"fps box", smSettings, {365, 180}, hiShowFps},
        {"music slider", smSettings, {100, 130}, hiMusicVolume},
        {"music slider with music off", smSettings, {200, 120}, hiNone, false},
        {"effects slider", smSettings, {550, 110}, hiSoundVolume},
        {"skin field has no item", smSettings, {200, 250}, hiNone},
        {"hall of fame ok", smHallOfFame, {200, 330}, hiOk},
        {"playing", smPlaying, {300, 140}, hiNone},
        {"pause", smPaused, {300, 140}, hiNone},
    };
    for (const Case& c : kCases) {
        // A new game for each row, so an item found by one row cannot pass for the next one's.
        PointerGame game;
        game.O().musicOn = c.musicOn;
        SetScreen(*game.app, c.screen);
        game.MoveTo(c.at);
        EXPECT_EQ(game.app->screens.hotItem, c.hot) << c.what;
    }
}

TEST(Hover, PlayingScreenClearsTheItemLeftFromTheMenu) {
    PointerGame game;
    // The item survives the change of screen; only the next move replaces it and keeps the old one
    // as the previous item.
    game.app->screens.hotItem = hiBack;
    SetScreen(*game.app, smPlaying);
    game.MoveTo({300, 90});
    EXPECT_EQ(game.app->screens.hotItem, hiNone);
    EXPECT_EQ(game.app->screens.previousHotItem, hiBack);
}

// Each row: the screen and state, where the pointer rests, and what one click there does.
struct ClickRow {
    const char* what;
    ScreenMode screen;
    Point at;
    // Runs once the screen is shown but before the pointer moves, so it can alter state that the
    // hover and the click depend on.
    std::function<void(PointerGame&)> before;
    // Runs after the click; its checks report under the row's name.
    std::function<void(PointerGame&)> expect;
};

// Fills the column for rows with no preparation: calling an empty std::function would throw.
void Nothing(PointerGame&) {}

const ClickRow kClickRows[] = {
    {"resume while a game is set up", smMainMenu, Centre(menuResume.rect),
     [](PointerGame& g) { g.S().canResume = true; },
     [](PointerGame& g) {
         EXPECT_EQ(g.S().screenMode, smPlaying);
         // Resuming must also start the game's clock, or the snake would stand still on the
         // playing screen.
         EXPECT_TRUE(g.app->gameTickTimer.Enabled());
         EXPECT_EQ(g.app->screens.hotItem, hiBack);  // kept until the pointer next moves
     }},
    {"resume with nothing to resume", smMainMenu, Centre(menuResume.rect), Nothing,
     [](PointerGame& g) {
         // The empty place is still an item, so the click reaches it, but it must not start or
         // resume anything.
         EXPECT_EQ(g.S().screenMode, smMainMenu);
         EXPECT_FALSE(g.S().canResume);
     }},
    {"new game", smMainMenu, Centre(menuNewGame.rect), Nothing,
     [](PointerGame& g) {
         EXPECT_EQ(g.S().screenMode, smPlaying);
         EXPECT_TRUE(g.S().canResume);
         EXPECT_EQ(g.S().snakeLength, 5);
     }},
    {"settings", smMainMenu, Centre(menuSettings.rect), Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.S().screenMode, smSettings); }},
    {"help", smMainMenu, Centre(menuHelp.rect), Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.S().screenMode, smHelp); }},
    {"hall of fame", smMainMenu, Centre(menuHallOfFame.rect), Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.S().screenMode, smHallOfFame); }},
    {"exit from the menu", smMainMenu, Centre(menuExit.rect), Nothing,
     [](PointerGame& g) { EXPECT_TRUE(g.app->loop.Terminated()); }},
    {"help back to the menu", smHelp, Centre(helpBack.rect), Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.S().screenMode, smMainMenu); }},
    {"readme", smHelp, Centre(helpReadme.rect), Nothing,
     [](PointerGame& g) {
         EXPECT_EQ(g.S().screenMode, smHelp);
         // An ASSERT, as the next line indexes the list; on failure it leaves only this function,
         // and the table goes on.
         ASSERT_EQ(g.window.OpenedDocuments().size(), 1u);
         std::filesystem::path opened = g.window.OpenedDocuments()[0];
         EXPECT_TRUE(opened.is_absolute());
         // The file is named from the current folder, so the full path does not depend on where
         // the program that opens it runs.
         EXPECT_EQ(opened, std::filesystem::current_path() / "readme.txt");
     }},
    {"question ok starts a game", smQuestion, Centre(questionOk.rect), Nothing,
     [](PointerGame& g) {
         EXPECT_EQ(g.S().screenMode, smPlaying);
         EXPECT_TRUE(g.S().canResume);
     }},
    {"question exit", smQuestion, Centre(questionExit.rect), Nothing,
     [](PointerGame& g) { EXPECT_TRUE(g.app->loop.Terminated()); }},
    {"message ok", smMessage, Centre(messageOk.rect), Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.S().screenMode, smNameEntry); }},
    {"name ok", smNameEntry, Centre(nameOk.rect), Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.S().screenMode, smHallOfFame); }},
    {"hall of fame ok after a recorded game", smHallOfFame, Centre(hofOk.rect),
     [](PointerGame& g) {
         // This flag decides between the question and the main menu; the row after this one leaves
         // it off and ends on the menu.
         g.S().gameFinished = true;
         // Old text in the second line, which must be gone when the question appears.
         g.app->screens.messageLine2 = "old";
     },
     [](PointerGame& g) {
         EXPECT_EQ(g.S().screenMode, smQuestion);
         EXPECT_EQ(g.app->screens.messageLine1, kStartNewGame);
         EXPECT_EQ(g.app->screens.messageLine2, "");
     }},
    {"hall of fame ok otherwise", smHallOfFame, Centre(hofOk.rect), Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.S().screenMode, smMainMenu); }},
    {"settings ok", smSettings, Centre(setOk.rect), Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.S().screenMode, smMainMenu); }},
    {"fps counter", smSettings, Centre(setShowFps.rect), Nothing,
     [](PointerGame& g) { EXPECT_TRUE(g.O().showFps); }},
    {"try a skin that is not there", smSettings, Centre(setTry.rect),
     [](PointerGame& g) { g.O().skinName = "nosuch"; },
     [](PointerGame& g) {
         // A skin that cannot be loaded puts the name back to "default" and leaves the skin
         // switched off, and the settings stay open.
         EXPECT_EQ(g.O().skinName, "default");
         EXPECT_FALSE(g.O().useSkin);
         EXPECT_EQ(g.S().screenMode, smSettings);
     }},
    {"use skin while one is loaded", smSettings, Centre(setUseSkin.rect),
     [](PointerGame& g) { g.app->skinLoaded = true; },
     [](PointerGame& g) { EXPECT_TRUE(g.O().useSkin); }},
    {"use skin without a loaded skin", smSettings, Centre(setUseSkin.rect), Nothing,
     [](PointerGame& g) { EXPECT_FALSE(g.O().useSkin); }},
    {"music while it is loaded", smSettings, Centre(setMusic.rect),
     [](PointerGame& g) { g.app->sound.musicLoaded = true; },
     [](PointerGame& g) { EXPECT_FALSE(g.O().musicOn); }},
    {"music without it loaded", smSettings, Centre(setMusic.rect),
     [](PointerGame& g) { g.app->sound.musicLoaded = false; },
     [](PointerGame& g) { EXPECT_TRUE(g.O().musicOn); }},
    {"sounds", smSettings, Centre(setSounds.rect), Nothing,
     [](PointerGame& g) { EXPECT_FALSE(g.O().soundsOn); }},
    {"music volume",
     smSettings,
     {161, 120},
     Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.O().musicVolume, 305); }},
    {"effects volume",
     smSettings,
     {350, 125},
     Nothing,
     [](PointerGame& g) { EXPECT_EQ(g.O().soundVolume, 0); }},
    {"pause has nothing to click",
     smPaused,
     {300, 140},
     Nothing,
     [](PointerGame& g) {
         EXPECT_EQ(g.S().screenMode, smPaused);
         EXPECT_FALSE(g.app->loop.Terminated());
     }},
};

TEST(Click, DoesWhatTheHotItemOfTheScreenDoes) {
    for (const ClickRow& row : kClickRows) {
        // Names the row in every failure below, since the checks themselves sit in the table.
        SCOPED_TRACE(row.what);
        PointerGame game;
        SetScreen(*game.app, row.screen);
        row.before(game);
        // The move comes before the click because it sets the item that the click acts on.
        game.MoveTo(row.at);
        game.Click(row.at);
        row.expect(game);
    }
}

TEST(Click, ActsOnTheItemTheLastMoveFoundNotOnItsOwnPlace) {
    PointerGame game;
    SetScreen(*game.app, smMainMenu);
    game.MoveTo(Centre(menuHelp.rect));
    // The click lands on the exit button, but help was hot, so help opens and the loop keeps
    // running.
    game.Click(Centre(menuExit.rect));
    EXPECT_EQ(game.S().screenMode, smHelp);
    EXPECT_FALSE(game.app->loop.Terminated());
}

TEST(Click, EveryButtonClicksLikeTheLeftOne) {
    // Tries the two buttons that the table does not use; both must open the settings like the left
    // one.
    for (auto button : {platform::MouseButton::right, platform::MouseButton::middle}) {
        PointerGame game;
        SetScreen(*game.app, smMainMenu);
        game.MoveTo(Centre(menuSettings.rect));
        game.Click(Centre(menuSettings.rect), button);
        EXPECT_EQ(game.S().screenMode, smSettings);
    }
}

TEST(Click, SwitchingTheSkinStyleHoldsTheGameForATenthOfASecond) {
    PointerGame game;
    SetScreen(*game.app, smSettings);
    game.app->skinLoaded = true;
    game.MoveTo(Centre(setUseSkin.rect));
    // The window's own clock, in milliseconds, so the wait can be measured exactly.
    std::int64_t before = game.window.Now();
    game.window.PostMouseDown(115, 165);
    game.app->loop.Step(before);  // the click alone, no frame after it
    // A tenth of a second passes inside the handling of the click itself.
    EXPECT_EQ(game.window.Now() - before, 100);

    // Without a complete skin the box does nothing, and nothing waits.
    game.app->skinLoaded = false;
    before = game.window.Now();
    game.window.PostMouseDown(115, 165);
    game.app->loop.Step(before);
    EXPECT_EQ(game.window.Now(), before);
    // Still on from the first click: the second did not switch it back.
    EXPECT_TRUE(game.O().useSkin);
}

TEST(Click, SlidersOfSwitchedOffChannelsDoNothing) {
    PointerGame game;
    game.O().musicOn = false;
    game.O().soundsOn = false;
    SetScreen(*game.app, smSettings);
    // One point inside each slider, music first and effects second.
    for (Point p : {Point{150, 120}, Point{400, 120}}) {
        game.MoveTo(p);
        game.Click(p);
    }
    // Both volumes keep their starting value, the full 1000.
    EXPECT_EQ(game.O().musicVolume, 1000);
    EXPECT_EQ(game.O().soundVolume, 1000);
}

TEST(Drag, LeftButtonMovesTheKnobAndStopsAtTheLastPlaceInside) {
    PointerGame game;
    SetScreen(*game.app, smSettings);
    game.MoveTo({150, 120});  // hovering alone changes nothing
    EXPECT_EQ(game.O().musicVolume, 1000);
    struct Step {
        Point at;
        std::int32_t volume;
    };
    // The music slider runs from x 100 to 300, five units of volume a pixel: at x 150 it gives
    // (150 - 100) * 5 = 250, at 298 it gives 990. Outside the slider the last value stays, so 330
    // keeps 990 rather than jumping to 1000. The right edge belongs to the slider and gives the
    // full 1000.
    constexpr Step kSteps[] = {
        {{150, 120}, 250},  {{298, 120}, 990}, {{330, 120}, 990},  // off the end: stays
        {{200, 140}, 990},                                         // below: stays
        {{300, 130}, 1000},                                        // back in: drags on
        {{100, 110}, 0},
    };
    for (const Step& s : kSteps) {
        game.MoveTo(s.at, true);
        EXPECT_EQ(game.O().musicVolume, s.volume) << s.at.x << "," << s.at.y;
    }
    // A drag is not tied to the slider it began on. The effects slider starts at x 350, so (420 -
    // 350) * 5 = 350, and the music stays at the 0 it had.
    game.MoveTo({420, 120}, true);
    EXPECT_EQ(game.O().soundVolume, 350);
    EXPECT_EQ(game.O().musicVolume, 0);
}

TEST(Scaled, PointerIsMappedBackToTheFrame) {
    struct Case {
        std::int32_t width, height;
        Point window;
        HotItem hot;
    };
    // 1202 by 802 is the frame of 601 by 401 doubled, with no bars. At 800 by 600 the frame is 534
    // high with 33 rows of bar above it, so y 32 is the last row outside. Positions are rounded to
    // the nearest pixel: x 266 is 266 * 601 / 800 = 199.8, taken as 200, the button's left edge.
    constexpr Case kCases[] = {
        {1202, 802, {800, 320}, hiNewGame},  // design (400, 160): the corner of the button
        {1202, 802, {802, 320}, hiNone},     // design (401, 160)
        {1202, 802, {600, 200}, hiBack},     // design (300, 100), inside the resume place
        {1202, 802, {600, 230}, hiNone},     // design (300, 115): between resume and new game
        {800, 600, {266, 193}, hiNewGame},   // design (200, 120)
        {800, 600, {266, 32}, hiNone},       // the bar above the frame
        {800, 600, {533, 512}, hiExit},      // design (400, 360)
    };
    for (const Case& c : kCases) {
        PointerGame game;
        SetScreen(*game.app, smMainMenu);
        game.window.Resize(c.width, c.height);
        // Pumped before the move, so the new size is in force when the position is mapped.
        game.Pump();
        game.MoveTo(c.window);
        EXPECT_EQ(game.app->screens.hotItem, c.hot)
            << c.width << " " << c.window.x << "," << c.window.y;
    }
}

TEST(Scaled, SliderFollowsThePointerAndItsLeftEdgeIsZero) {
    PointerGame game;
    SetScreen(*game.app, smSettings);
    game.window.Resize(800, 600);
    game.Pump();
    // x 133 is design x 100, the slider's left edge; y 193 is design y 120.
    game.MoveTo({133, 193});
    // Exactly 133 * 601 / 800 = 99.9. Cut down to 99 it would miss the slider and the volume would
    // not change; rounded to 100 it gives 0.
    game.Click({133, 193});
    EXPECT_EQ(game.O().musicVolume, 0);
    // x 333 is design 250.17 -> 250: the knob lands under the pointer.
    game.MoveTo({333, 193}, true);
    // From design x 250: (250 - 100) * 5 = 750.
    EXPECT_EQ(game.O().musicVolume, 750);
}

}  // namespace
}  // namespace lapinor
