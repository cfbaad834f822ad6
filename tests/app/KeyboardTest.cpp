/*
 * Tests the keyboard by posting key and character events to a game in play and reading the state
 * they leave behind. Most tests put the game on a screen, send keys through the Keys helper, which
 * pumps the message loop after each event, and then check the screen, the snake's direction or the
 * text being typed. Tables cover the rules that depend on screen and key; the longer tests follow
 * a player from a crash to the next game. State left by one key carries over to the next, so table
 * rows set again what they depend on.
 */
#include "app/Keyboard.h"

#include <gtest/gtest.h>

#include "app/Screens.h"
#include "game/PlayingGame.h"

namespace lapinor {
namespace {

using platform::ShiftState;
using testing::PlayingGame;

// Keys go through the headless window and the message loop, as a player's would.
struct Keys {
    // Held by reference: the helper must not outlive the game it types into.
    PlayingGame& g;
    void Down(std::uint16_t key, ShiftState shift = {}) {
        g.game.window.PostKeyDown(key, shift);
        // Pumped after every event, so the state can be checked as soon as the call returns.
        g.game.Pump();
    }
    void Up(std::uint16_t key) {
        g.game.window.PostKeyUp(key);
        g.game.Pump();
    }
    void Type(unsigned char ch) {
        g.game.window.PostChar(ch);
        g.game.Pump();
    }
};

// Rows list the keys pressed before the next step. An arrow is refused only if it reverses the
// last step taken: moving right, Up then Left leaves Up pending, as Left would reverse the step
// even though it is perpendicular to Up. Up then Down ends with Down, since both are perpendicular
// to right.
TEST(Keyboard, ArrowsAreJudgedAgainstTheLastStepNotTheLastKey) {
    struct Case {
        Direction moving;
        std::initializer_list<std::uint16_t> keys;
        Direction pending;
        // Whether an accepted arrow is counted as held down. A refused one leaves this as it was:
        // true after Up then Left, false after Left alone.
        bool hurryHold;
    };
    using namespace platform;
    const Case cases[] = {
        {dirRight, {vkUp, vkLeft}, dirUp, true},    // Left is the reverse of the last step
        {dirRight, {vkUp, vkDown}, dirDown, true},  // both perpendicular
        {dirRight, {vkLeft}, dirRight, false},      // refused: not even a hold
        {dirRight, {vkRight}, dirRight, true},      // the current direction is a hold
        {dirUp, {vkDown}, dirUp, false},
        {dirUp, {vkLeft, vkRight}, dirRight, true},
        {dirLeft, {vkRight}, dirLeft, false},
        {dirDown, {vkUp}, dirDown, false},
        {dirDown, {vkLeft, vkDown}, dirDown, true},
    };
    PlayingGame g;
    Keys keys{g};
    for (const Case& c : cases) {
        // Nothing may remain from the row before: the third row expects no hold right after two
        // rows that end with one.
        g.Restart(1);
        SetScreen(g.app, smPaused);  // no step may come in between
        // The direction is the last step and the pending one is the turn waiting for the next
        // step. Both are set alike, as if no arrow had been pressed since that step.
        g.s.direction = g.s.pendingDirection = c.moving;
        for (std::uint16_t key : c.keys) keys.Down(key);
        EXPECT_EQ(g.s.pendingDirection, c.pending) << int{c.moving};
        EXPECT_EQ(g.s.hurryHold, c.hurryHold) << int{c.moving};
    }
}

TEST(Keyboard, AnArrowOnAMenuTurnsTheSnakeAtTheFirstStepAfterPlayResumes) {
    PlayingGame g;
    Keys keys{g};
    g.ParkRabbits();
    keys.Down(platform::vkEscape);
    ASSERT_EQ(g.s.screenMode, smMainMenu);
    keys.Down(platform::vkDown);
    keys.Up(platform::vkDown);
    // The turn is noted while the menu is open, but the head stays at (5, 5) because no step is
    // taken there.
    EXPECT_EQ(g.s.pendingDirection, dirDown);
    EXPECT_EQ(g.s.snake[1], (Cell{5, 5}));
    keys.Down(platform::vkEscape);
    ASSERT_EQ(g.s.screenMode, smPlaying);
    g.TicksToNextStep();
    // One cell down from (5, 5): y grows downwards.
    EXPECT_EQ(g.s.snake[1], (Cell{5, 6}));
}

TEST(Keyboard, ReleasingAnyArrowEndsTheHurryOnEveryScreen) {
    PlayingGame g;
    Keys keys{g};
    for (ScreenMode mode : {smPlaying, smPaused, smMainMenu, smHelp, smSettings, smHallOfFame}) {
        SetScreen(g.app, mode);
        // The hurry is set by hand, so the test does not depend on how each screen would let one
        // begin.
        g.s.hurry = true;
        g.s.hurryHold = true;
        g.s.hurryTimer = 300;
        // The release of a key that is no arrow must leave the hurry alone; this also shows that
        // the check below is not met by any key at all.
        keys.Up(platform::vkF1);
        EXPECT_TRUE(g.s.hurry);
        keys.Up(platform::vkLeft);
        EXPECT_FALSE(g.s.hurry) << int{mode};
        EXPECT_FALSE(g.s.hurryHold) << int{mode};
        EXPECT_EQ(g.s.hurryTimer, 0) << int{mode};
    }
}

// One line per key and screen that the key changes, and the lines where it must not.
TEST(Keyboard, ScreenKeys) {
    // The two flags matter where a key has two outcomes: Escape on the main menu returns to play
    // only with a game to resume, and Enter in the hall of fame leads to the question after a
    // finished game but to the menu otherwise.
    struct Case {
        ScreenMode from;
        std::uint16_t key;
        bool canResume;
        bool gameFinished;
        ScreenMode to;
    };
    using namespace platform;
    const Case cases[] = {
        {smPlaying, vkReturn, true, false, smMainMenu},
        {smPlaying, vkEscape, true, false, smMainMenu},
        {smPlaying, vkP, true, false, smPaused},
        {smPlaying, vkF1, true, false, smHelp},
        {smPlaying, vkF2, true, false, smSettings},
        {smPaused, vkEscape, true, false, smPlaying},
        {smPaused, vkP, true, false, smPlaying},
        {smPaused, vkReturn, true, false, smPaused},
        {smPaused, vkF1, true, false, smPaused},
        {smPaused, vkF2, true, false, smSettings},
        {smMainMenu, vkReturn, true, false, smPlaying},
        {smMainMenu, vkEscape, true, false, smPlaying},
        {smMainMenu, vkEscape, false, false, smMainMenu},
        {smMainMenu, vkP, true, false, smMainMenu},
        {smMainMenu, vkF1, true, false, smHelp},
        {smMainMenu, vkF2, true, false, smSettings},
        {smHelp, vkEscape, true, false, smMainMenu},
        {smHelp, vkReturn, true, false, smHelp},
        {smHelp, vkF1, true, false, smHelp},
        {smHelp, vkF2, true, false, smSettings},
        {smQuestion, vkEscape, true, false, smQuestion},
        {smQuestion, vkF1, true, false, smHelp},
        {smQuestion, vkF2, true, false, smSettings},
        {smMessage, vkReturn, true, true, smNameEntry},
        {smMessage, vkEscape, true, true, smMessage},
        {smMessage, vkF1, true, true, smMessage},
        {smNameEntry, vkEscape, true, true, smNameEntry},
        {smNameEntry, vkF1, true, true, smNameEntry},
        {smHallOfFame, vkEscape, true, true, smMainMenu},
        {smHallOfFame, vkReturn, true, true, smQuestion},
        {smHallOfFame, vkReturn, true, false, smMainMenu},
        {smHallOfFame, vkF1, true, false, smHelp},
        {smSettings, vkEscape, true, false, smMainMenu},
        {smSettings, vkF1, true, false, smHelp},
        {smSettings, vkF2, true, false, smSettings},
    };
    PlayingGame g;
    Keys keys{g};
    for (const Case& c : cases) {
        g.Restart(1);
        SetScreen(g.app, c.from);
        // Set after the restart and the screen change, so that neither can overwrite what the row
        // asks for.
        g.s.canResume = c.canResume;
        g.s.gameFinished = c.gameFinished;
        keys.Down(c.key);
        EXPECT_EQ(g.s.screenMode, c.to) << int{c.from} << " key " << c.key;
    }
}

TEST(Keyboard, EnterStartsANewGameFromTheQuestionAndFromAMenuWithNothingToResume) {
    // A new game object for each screen, so the second round does not begin with the game started
    // by the first.
    for (ScreenMode from : {smQuestion, smMainMenu}) {
        PlayingGame g;
        Keys keys{g};
        g.Tick(100);  // head at (15, 5)
        SetScreen(g.app, from);
        // With a game to resume, Enter on the main menu would go back to it and the head would
        // still be at (15, 5).
        g.s.canResume = false;
        keys.Down(platform::vkReturn);
        EXPECT_EQ(g.s.screenMode, smPlaying);
        // The head back at its starting cell tells a new game from a resumed one.
        EXPECT_EQ(g.s.snake[1], (Cell{5, 5})) << int{from};
        EXPECT_EQ(g.s.playTime, 0);
        EXPECT_TRUE(g.s.canResume);
    }
}

// The screen and the name being typed stay as they were; only the window changes size, and the
// letterbox with it.
TEST(Keyboard, F11AndAltEnterToggleTheWholeScreenAndEnterAloneStillConfirms) {
    const ShiftState alt{.alt = true};
    // The same checks for both ways in: F11 with no modifier, and Enter with Alt held.
    for (ShiftState shift : {ShiftState{}, alt}) {
        const std::uint16_t key = shift.alt ? platform::vkReturn : platform::vkF11;
        PlayingGame g;
        Keys keys{g};
        SetScreen(g.app, smNameEntry);
        // Gives the name a known text, so a key that leaked into the field or confirmed it would
        // be noticed.
        g.app.settings.playerName = "Ann";
        keys.Down(key, shift);
        EXPECT_TRUE(g.game.window.Fullscreen());
        EXPECT_EQ(g.game.window.ClientSize(), (Size{1280, 1024}));
        EXPECT_EQ(g.s.screenMode, smNameEntry);
        EXPECT_EQ(g.app.settings.playerName, "Ann");
        // The frame is 601 by 401. At a width of 1280 its height is 401 * 1280 / 601 = 854, which
        // leaves 1024 - 854 = 170 rows, 85 above and 85 below; hence 85 to 939.
        EXPECT_EQ(g.app.letterbox.targetRect, (Rect{0, 85, 1280, 939}));
        keys.Down(key, shift);
        EXPECT_FALSE(g.game.window.Fullscreen());
        EXPECT_EQ(g.game.window.ClientSize(), (Size{601, 401}));
        // Back at 601 by 401 the window matches the frame, so nothing is scaled.
        EXPECT_FALSE(g.app.letterbox.scaled);
        EXPECT_EQ(g.s.screenMode, smNameEntry);
    }
    // Without Alt the same key must confirm the name and leave the window as it is.
    PlayingGame g;
    Keys keys{g};
    SetScreen(g.app, smNameEntry);
    keys.Down(platform::vkReturn);
    EXPECT_FALSE(g.game.window.Fullscreen());
    EXPECT_NE(g.s.screenMode, smNameEntry);
}

TEST(Keyboard, TypingIntoTheNameAndTheSkinFields) {
    struct Case {
        ScreenMode mode;
        unsigned char ch;
        bool taken;
    };
    // The name takes bytes above ASCII and even the control byte 1, but not tab, backspace, line
    // feed, carriage return or escape. The skin name takes only ASCII letters, digits and the
    // underscore. On the other screens typing changes neither field.
    const Case cases[] = {
        {smNameEntry, 'a', true},   {smNameEntry, '-', true},   {smNameEntry, 0xC0, true},
        {smNameEntry, ' ', true},   {smNameEntry, '\t', false}, {smNameEntry, 1, true},
        {smNameEntry, '\b', false}, {smNameEntry, '\n', false}, {smNameEntry, '\r', false},
        {smNameEntry, 27, false},   {smSettings, '0', true},    {smSettings, '9', true},
        {smSettings, 'A', true},    {smSettings, 'Z', true},    {smSettings, 'a', true},
        {smSettings, 'z', true},    {smSettings, '_', true},    {smSettings, '-', false},
        {smSettings, 0xC0, false},  {smSettings, ' ', false},   {smSettings, '\t', false},
        {smMainMenu, 'a', false},   {smPlaying, 'a', false},
    };
    PlayingGame g;
    Keys keys{g};
    for (const Case& c : cases) {
        SetScreen(g.app, c.mode);
        // One game serves all the rows, so both fields are reset before each character.
        g.app.settings.playerName = "ab";
        g.app.settings.skinName = "ab";
        keys.Type(c.ch);
        // For screens without a text field the player's name is the one examined, and it must
        // still read "ab".
        const std::string& field =
            c.mode == smSettings ? g.app.settings.skinName : g.app.settings.playerName;
        const std::string other =
            c.mode == smSettings ? g.app.settings.playerName : g.app.settings.skinName;
        std::string expected = "ab";
        if (c.taken) expected.push_back(static_cast<char>(c.ch));
        EXPECT_EQ(field, expected) << int{c.mode} << " char " << int{c.ch};
        EXPECT_EQ(other, "ab");
    }
}

TEST(Keyboard, TheFieldsHoldEighteenBytesAndBackspaceRemovesTheLast) {
    for (ScreenMode mode : {smNameEntry, smSettings}) {
        PlayingGame g;
        Keys keys{g};
        SetScreen(g.app, mode);
        // A reference into the live settings, so it shows the effect of each key and can also be
        // used to set the text.
        std::string& field =
            mode == smSettings ? g.app.settings.skinName : g.app.settings.playerName;
        field = "";
        // Nineteen letters, a to s: the first eighteen fit and the s is dropped.
        for (int i = 0; i < 19; ++i) keys.Type(static_cast<unsigned char>('a' + i));
        EXPECT_EQ(field, "abcdefghijklmnopqr") << int{mode};
        // Backspace works as a key press; as a typed character it is refused, as the table above
        // shows.
        keys.Down(platform::vkBack);
        EXPECT_EQ(field, "abcdefghijklmnopq");
        // Removing one byte makes room for exactly one more.
        keys.Type('Z');
        EXPECT_EQ(field, "abcdefghijklmnopqZ");
        field = "";
        // Backspace in an empty field must do nothing, as there is no last byte to remove.
        keys.Down(platform::vkBack);
        EXPECT_EQ(field, "");
    }
}

TEST(Keyboard, F5SwitchesTheSkinOnlyWhenOneLoaded) {
    PlayingGame g;
    Keys keys{g};
    // With no skin loaded F5 must not turn the setting on; once one is loaded, it switches on and
    // off in turn.
    g.app.skinLoaded = false;
    g.app.settings.useSkin = false;
    keys.Down(platform::vkF5);
    EXPECT_FALSE(g.app.settings.useSkin);
    g.app.skinLoaded = true;
    keys.Down(platform::vkF5);
    EXPECT_TRUE(g.app.settings.useSkin);
    keys.Down(platform::vkF5);
    EXPECT_FALSE(g.app.settings.useSkin);
}

// Змея съела сама себя!  0_o
const std::string kBodyText =
    "\xC7\xEC\xE5\xFF \xF1\xFA\xE5\xEB\xE0 \xF1\xE0\xEC\xE0 \xF1\xE5\xE1\xFF!  0_o";

TEST(Keyboard, TheWayFromACrashThroughTheNameToTheNextGame) {
    PlayingGame g;
    Keys keys{g};
    g.ParkRabbits();
    // Cleared so that the recorded name consists of nothing but the letters typed below.
    g.app.settings.playerName = "";
    // A short loop to the right, down, left and up into its own body.
    g.PlaceSnake({{8, 5}, {7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}});
    // Each turn is followed by a step before the next key, as arrows are judged against the last
    // step. The head goes from (8, 5) to (8, 6), (7, 6) and then (7, 5), which the six cells of
    // body still cover.
    keys.Down(platform::vkDown);
    g.TicksToNextStep();
    keys.Down(platform::vkLeft);
    g.TicksToNextStep();
    keys.Down(platform::vkUp);
    g.TicksToNextStep();
    ASSERT_EQ(g.s.screenMode, smMessage);
    EXPECT_EQ(g.app.screens.messageLine1, kBodyText);
    EXPECT_TRUE(g.s.gameFinished);
    keys.Down(platform::vkReturn);
    ASSERT_EQ(g.s.screenMode, smNameEntry);
    for (unsigned char ch : std::string("Ivan")) keys.Type(ch);
    keys.Down(platform::vkReturn);
    EXPECT_EQ(g.s.screenMode, smHallOfFame);
    EXPECT_EQ(g.app.hallOfFame.entryCount, 1);
    // Entries are counted from 1, so the first result is at index 1.
    EXPECT_EQ(g.app.hallOfFame.entries[1].name, "Ivan");
    // The finished game makes Enter ask about a new game here instead of going to the menu.
    keys.Down(platform::vkReturn);
    EXPECT_EQ(g.s.screenMode, smQuestion);
    EXPECT_EQ(g.app.screens.messageLine1, kNewGameQuestion);
    EXPECT_EQ(g.app.screens.messageLine2, "");
    keys.Down(platform::vkReturn);
    EXPECT_EQ(g.s.screenMode, smPlaying);
    EXPECT_FALSE(g.s.gameFinished);
    // Still one entry: starting the next game must not record the same result again.
    EXPECT_EQ(g.app.hallOfFame.entryCount, 1);
}

TEST(Keyboard, AResultOutsideTheTopTenAsksForANewGameAtOnce) {
    PlayingGame g;
    HallOfFame& h = g.app.hallOfFame;
    // All ten places are filled with results better than this short game can reach.
    for (std::int32_t k = 1; k <= 10; ++k) h.entries[k] = {"best", 100, 30};
    h.entryCount = 10;
    g.ParkRabbits();
    // At ten ticks a cell this is enough for the snake, which is never turned, to run into the
    // wall.
    g.Tick(200);
    EXPECT_EQ(g.s.screenMode, smQuestion);
    // Стенка- это больно!  X_x
    EXPECT_EQ(g.app.screens.messageLine1,
              "\xD1\xF2\xE5\xED\xEA\xE0- \xFD\xF2\xEE \xE1\xEE\xEB\xFC\xED\xEE!  X_x");
    EXPECT_EQ(g.app.screens.messageLine2, kNewGameQuestion);
    // Unlike after a recorded crash, the flag stays off: the name entry and the hall of fame are
    // passed over.
    EXPECT_FALSE(g.s.gameFinished);
    // One past the last of the ten places, so there is no place for the result.
    EXPECT_EQ(g.s.recordRank, 11);
    EXPECT_EQ(h.entryCount, 10);
}

}  // namespace
}  // namespace lapinor
