/*
 * Checks that the screens can be worked from the keyboard: Tab and Shift+Tab move the highlight,
 * Space presses the highlighted item, plus and minus move a slider. Input is posted to the test
 * window and takes effect when the game is pumped, after which the tests read the highlighted
 * item, the settings or the screen. The comparison of Space with a click plays the same case in
 * two separate games and compares what each one leaves behind, down to the pixels shown.
 */
#include "app/Focus.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/FramePipeline.h"
#include "app/Screens.h"
#include "sound/SoundGame.h"
#include "support/TestGame.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

namespace lapinor {
namespace {

using namespace ui;
using platform::ShiftState;
using testing::Level;
using testing::SoundGame;
using testing::TestGame;

// A game driven by single key presses. Key posts the press and the release with the same shift
// state and then pumps, so the highlight can be read as soon as it returns. The screen has to be
// set before Walk, which records one item for each press, repeats included.
struct KeyGame : TestGame {
    void Key(std::uint16_t key, bool shift = false) {
        ShiftState state;
        state.shift = shift;
        window.PostKeyDown(key, state);
        window.PostKeyUp(key, state);
        Pump();
    }
    // The items Tab (or Shift+Tab) lights one after the other, once round the screen and one on.
    std::vector<HotItem> Walk(std::size_t presses, bool backwards = false) {
        std::vector<HotItem> lit;
        for (std::size_t i = 0; i < presses; ++i) {
            Key(platform::vkTab, backwards);
            lit.push_back(app->screens.hotItem);
        }
        return lit;
    }
};

// Fills the setUp column of the cases that need no preparation.
void Nothing(Application&) {}

// One screen and its items in Tab order, each listed once. The order must not be empty because the
// test takes its first item; screens where Tab lights nothing list hiNone.
struct OrderCase {
    const char* what;
    ScreenMode screen;
    // A plain function pointer, so the lambdas in the tables can't capture anything and get the
    // game as their argument.
    void (*setUp)(Application&);
    std::vector<HotItem> order;
};

// The number of presses is one more than the number of items, so the wrap from the last item to
// the first is checked too.
TEST(Focus, TabWalksEachScreenInLayoutOrderAndShiftTabBack) {
    const OrderCase cases[] = {
        {"main menu, no game",
         smMainMenu,
         Nothing,
         {hiNewGame, hiSettings, hiHelp, hiHallOfFame, hiExit}},
        {"main menu with a game to resume",
         smMainMenu,
         [](Application& app) { app.state.canResume = true; },
         {hiBack, hiNewGame, hiSettings, hiHelp, hiHallOfFame, hiExit}},
        {"help", smHelp, Nothing, {hiOk, hiBack}},
        {"question", smQuestion, Nothing, {hiOk, hiExit}},
        {"message", smMessage, Nothing, {hiOk}},
        {"name entry", smNameEntry, Nothing, {hiTextField, hiOk}},
        {"hall of fame", smHallOfFame, Nothing, {hiOk}},
        {"settings, everything on",
         smSettings,
         Nothing,
         {hiMusic, hiSounds, hiMusicVolume, hiSoundVolume, hiUseSkin, hiShowFps, hiTextField,
          hiTrySkin, hiOk}},
        {"settings, music off: its slider is passed over",
         smSettings,
         [](Application& app) { app.settings.musicOn = false; },
         {hiMusic, hiSounds, hiSoundVolume, hiUseSkin, hiShowFps, hiTextField, hiTrySkin, hiOk}},
        {"playing", smPlaying, Nothing, {hiNone}},
        {"pause", smPaused, Nothing, {hiNone}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        KeyGame game;
        // Prepared before the screen is shown, so the screen opens with the case's state already
        // in place.
        c.setUp(*game.app);
        SetScreen(*game.app, c.screen);
        std::vector<HotItem> forwards = c.order;
        forwards.push_back(c.order.front());  // round again
        EXPECT_EQ(game.Walk(forwards.size()), forwards);

        // A fresh game, because the forward walk ends with the first item lit and Shift+Tab would
        // go on from there.
        KeyGame back;
        c.setUp(*back.app);
        SetScreen(*back.app, c.screen);
        // With nothing lit, Shift+Tab starts at the last item: for the help screen the walk is
        // hiBack, hiOk, hiBack.
        std::vector<HotItem> backwards(c.order.rbegin(), c.order.rend());
        backwards.push_back(backwards.front());
        EXPECT_EQ(back.Walk(backwards.size(), true), backwards);
    }
}

// Pointer and keyboard share one highlight, so Tab continues from wherever the pointer left it.
TEST(Focus, TabGoesOnFromTheItemThePointerLit) {
    KeyGame game;
    SetScreen(*game.app, smMainMenu);
    game.window.PostMouseMove(300, 240);  // over "Справка"
    game.Pump();
    ASSERT_EQ(game.app->screens.hotItem, hiHelp);
    game.Key(platform::vkTab);
    EXPECT_EQ(game.app->screens.hotItem, hiHallOfFame);
    game.Key(platform::vkTab, true);
    // The first step back only returns to hiHelp; the second shows that Shift+Tab also passes the
    // item the pointer is still over.
    game.Key(platform::vkTab, true);
    EXPECT_EQ(game.app->screens.hotItem, hiSettings);
}

// What one press leaves behind. The members are held by value because the game they come from is
// destroyed when Press returns.
struct Outcome {
    ScreenMode screen;
    bool terminated;
    Settings settings;
    std::size_t documents;
    std::string sound;
    platform::Image frame;
};

// Compares field by field, so a field added to Settings must be added here too, or a difference in
// it goes unnoticed.
bool SameSettings(const Settings& a, const Settings& b) {
    return a.playerName == b.playerName && a.skinName == b.skinName && a.useSkin == b.useSkin &&
           a.showFps == b.showFps && a.musicOn == b.musicOn && a.soundsOn == b.soundsOn &&
           a.musicVolume == b.musicVolume && a.soundVolume == b.soundVolume;
}

bool SamePixels(const platform::Image& a, const platform::Image& b) {
    // Sizes come first, so that the loops below read only pixels both images have.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (std::int32_t y = 0; y < a.Height(); ++y) {
        for (std::int32_t x = 0; x < a.Width(); ++x) {
            if (a.PixelAt(x, y) != b.PixelAt(x, y)) return false;
        }
    }
    return true;
}

// Where a click on `item` of the screen shown lands: a slider's knob, or the item's middle.
DesignPoint ClickPoint(const Application& app, HotItem item) {
    // The knob stands for the present volume, while the middle of the slider's rectangle would
    // stand for 500 whatever the setting.
    if (item == hiMusicVolume) {
        return {SliderKnobX(setMusicVolume.rect, 0, app.settings.musicVolume, 1000), 120};
    }
    if (item == hiSoundVolume) {
        return {SliderKnobX(setSoundVolume.rect, 0, app.settings.soundVolume, 1000), 120};
    }
    // The screens' spot lists are separate arrays, so the current one is copied into a common list
    // that a single loop can search.
    std::vector<std::pair<HotItem, LayoutRect>> places;
    auto add = [&](std::span<const HotSpot> spots) {
        for (const HotSpot& s : spots) places.push_back({s.id, s.rect});
    };
    switch (app.state.screenMode) {
        case smMainMenu:
            add(mainMenuSpots);
            break;
        case smHelp:
            add(helpSpots);
            break;
        case smQuestion:
            add(questionSpots);
            break;
        case smMessage:
            add(messageSpots);
            break;
        case smNameEntry:
            add(nameEntrySpots);
            break;
        case smHallOfFame:
            add(hallOfFameSpots);
            break;
        // Meant for the settings; a screen without a case above also lands here, so a new screen
        // in the test needs its own case.
        default:
            add(settingsSpots);
            break;
    }
    for (const auto& [id, r] : places) {
        if (id == item) return {r.left + r.width / 2, r.top + r.height / 2};
    }
    // FAIL() can't be used in a function that returns a value, so the failure is recorded and a
    // dummy point is returned.
    ADD_FAILURE() << "no place for item " << item;
    return {0, 0};
}

// A screen to press on, with setUp run before it is shown. The test tries each stop from 1 to
// items.
struct PressCase {
    const char* what;
    ScreenMode screen;
    void (*setUp)(Application&);
    std::size_t items;  // how many the highlight stops at
};

// The game after `tabs` presses of Tab on the screen, then Space, or a click where the pointer
// finds the item Tab lit.
std::pair<HotItem, Outcome> Press(const PressCase& c, std::size_t tabs, bool byKeys) {
    SoundGame game;
    game.WriteSound("click.mp3", Level(0.125f, 4410));
    game.Start();
    // Both runs start from the same random state, because their frames are compared pixel by
    // pixel.
    game.app->random.Restart(5);
    game.app->random.Freeze(true);
    c.setUp(*game.app);
    SetScreen(*game.app, c.screen);
    for (std::size_t i = 0; i < tabs; ++i) {
        game.window.PostKeyDown(platform::vkTab);
        game.Pump();
    }
    const HotItem item = game.app->screens.hotItem;
    // The test leaves a text field before its pointer run, so no click point is needed for it.
    const DesignPoint at = item == hiTextField ? DesignPoint{} : ClickPoint(*game.app, item);
    if (!byKeys) {
        game.window.PostMouseMove(at.x, at.y);
        game.Pump();
        EXPECT_EQ(game.app->screens.hotItem, item) << "the pointer finds another item";
    }
    // Showing the screen or moving the highlight may have used this player already. Clearing its
    // file name makes the name read below belong to the press alone.
    game.app->sound.effectPlayers[0].Stop();
    game.app->sound.effectPlayers[0].FileName.clear();
    if (byKeys) {
        // No release is posted for the key or for the mouse button: the press itself must act.
        game.window.PostKeyDown(platform::vkSpace);
    } else {
        game.window.PostMouseDown(at.x, at.y);
    }
    game.Pump();
    return {item, Outcome{game.app->state.screenMode, game.app->loop.Terminated(),
                          game.app->settings, game.window.OpenedDocuments().size(),
                          game.app->sound.effectPlayers[0].FileName, game.window.Presented()}};
}

// Each item gets a new game for the key and another for the pointer, so a press that changes the
// screen or a setting can't affect the next item.
TEST(Focus, SpaceOnTheHighlightedItemDoesWhatAClickOnItDoes) {
    const PressCase cases[] = {
        {"main menu", smMainMenu, [](Application& app) { app.state.canResume = true; }, 6},
        {"help", smHelp, Nothing, 2},
        {"question", smQuestion, Nothing, 2},
        {"message", smMessage, Nothing, 1},
        {"hall of fame after a game", smHallOfFame,
         [](Application& app) { app.state.gameFinished = true; }, 1},
        {"settings", smSettings,
         [](Application& app) {
             app.sound.musicLoaded = true;
             app.skinLoaded = true;
             // A volume that need not fall on a whole pixel of the slider: if a press rounds it,
             // key and click must round it alike.
             app.settings.musicVolume = 703;
             app.settings.soundVolume = 250;
         },
         9},
    };
    for (const PressCase& c : cases) {
        // Starts at 1 because nothing is highlighted before the first Tab.
        for (std::size_t tabs = 1; tabs <= c.items; ++tabs) {
            auto [item, keys] = Press(c, tabs, true);
            SCOPED_TRACE(std::string(c.what) + ", item " + std::to_string(item));
            if (item == hiTextField) {
                EXPECT_EQ(keys.sound, "") << "a text field takes no press";
                continue;
            }
            auto [clicked, pointer] = Press(c, tabs, false);
            EXPECT_EQ(keys.screen, pointer.screen);
            EXPECT_EQ(keys.terminated, pointer.terminated);
            EXPECT_TRUE(SameSettings(keys.settings, pointer.settings));
            EXPECT_EQ(keys.documents, pointer.documents);
            // Checked against the name itself, so that two silent runs can't pass as equal.
            EXPECT_EQ(keys.sound, "sounds\\click.mp3");
            EXPECT_EQ(pointer.sound, keys.sound);
            EXPECT_TRUE(SamePixels(keys.frame, pointer.frame));
        }
    }
}

// A press moves the volume by 50 and stops at the ends: 980 + 50 is held to 1000, and 30 - 50 to
// 0. Both pairs of plus and minus keys are tried.
TEST(Focus, PlusAndMinusMoveAHighlightedSliderWithinItsRange) {
    struct Case {
        HotItem slider;
        std::int32_t start;
        std::uint16_t key;
        std::int32_t after;
    };
    const Case cases[] = {
        {hiMusicVolume, 500, platform::vkOemPlus, 550},
        {hiMusicVolume, 500, platform::vkSubtract, 450},
        {hiSoundVolume, 980, platform::vkAdd, 1000},
        {hiSoundVolume, 30, platform::vkOemMinus, 0},
    };
    for (const Case& c : cases) {
        KeyGame game;
        Settings& o = game.app->settings;
        o.musicVolume = o.soundVolume = c.start;
        SetScreen(*game.app, smSettings);
        // The highlight is set directly, so this test doesn't depend on how Tab moves.
        game.app->screens.hotItem = c.slider;
        game.Key(c.key);
        EXPECT_EQ(c.slider == hiMusicVolume ? o.musicVolume : o.soundVolume, c.after);
    }

    // Nothing moves without a highlighted slider, or while its channel is off.
    KeyGame game;
    Settings& o = game.app->settings;
    o.musicVolume = 500;
    SetScreen(*game.app, smSettings);
    game.app->screens.hotItem = hiMusic;
    game.Key(platform::vkOemPlus);
    o.musicOn = false;
    game.app->screens.hotItem = hiMusicVolume;
    game.Key(platform::vkOemPlus);
    // One check covers both presses: each is a plus, so two wrong moves could not cancel out.
    EXPECT_EQ(o.musicVolume, 500);
}

// Names have spaces: there Space never presses, even with "OK" highlighted, and the tab that Tab
// types stays out of the name.
TEST(Focus, OnTheNameEntryTabMovesTheHighlightAndSpaceTypesASpace) {
    KeyGame game;
    SetScreen(*game.app, smNameEntry);
    game.app->settings.playerName = "Ada";
    for (HotItem expected : {hiTextField, hiOk}) {
        for (std::uint16_t key : {platform::vkTab, platform::vkSpace}) {
            game.window.PostKeyDown(key);
            // A typed key arrives as a key press followed by its character, so both are posted;
            // the name must take the space and drop the tab.
            game.window.PostChar(static_cast<unsigned char>(key == platform::vkTab ? '\t' : ' '));
            game.Pump();
        }
        EXPECT_EQ(game.app->screens.hotItem, expected);
    }
    // One space was typed with the field highlighted and one with "OK" highlighted.
    EXPECT_EQ(game.app->settings.playerName, "Ada  ");
    EXPECT_EQ(game.app->state.screenMode, smNameEntry);
}

}  // namespace
}  // namespace lapinor
