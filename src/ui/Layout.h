#pragma once

#include <cstdint>

#include "data/Settings.h"
#include "game/GameState.h"
#include "platform/Colour.h"
#include "platform/Geometry.h"
#include "render/Images.h"
#include "ui/Texts.h"

// Where everything of the drawn screens stands, in pixels of the 601 x 401 frame. The painters
// draw these rectangles and the pointer tests the very same ones, so a widget is hot exactly
// where it is seen. The texts are in ui/Texts.h, in both languages.

namespace lapinor {

// What the pointer is over. The same id serves on several screens (hiOk is "OK" on most of them
// and "Readme" on the help screen).
constexpr HotItem hiOk = 1;
constexpr HotItem hiHallOfFame = 2;
constexpr HotItem hiExit = 3;
constexpr HotItem hiBack = 4;
constexpr HotItem hiNewGame = 5;
constexpr HotItem hiShowFps = 6;
constexpr HotItem hiTrySkin = 7;
constexpr HotItem hiSettings = 8;
constexpr HotItem hiUseSkin = 9;
constexpr HotItem hiHelp = 10;
constexpr HotItem hiMusic = 11;
constexpr HotItem hiSounds = 12;
constexpr HotItem hiMusicVolume = 13;
constexpr HotItem hiSoundVolume = 14;
// The text field of the screen, reached only from the keyboard: the pointer never lights it.
constexpr HotItem hiTextField = 15;

namespace ui {

// A widget's place: drawn over left <= x < left + width, hot over left <= x <= left + width.
struct LayoutRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    constexpr std::int32_t Right() const { return left + width; }
    constexpr std::int32_t Bottom() const { return top + height; }
    constexpr Rect Corners() const { return {left, top, Right(), Bottom()}; }
};

// A caption's top-left corner relative to its widget's top-left corner.
struct TextOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// The top-left corner of a text that stands on its own.
struct TextPos {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A button's caption stands at `offset` in Russian; an English one is centred across the button.
struct Button {
    LayoutRect rect;
    TextOffset offset;
    Colour hotFill;
    HotItem id;
    Phrase caption;
};

struct CheckBox {
    LayoutRect rect;
    TextOffset offset;
    HotItem id;
    Phrase caption;
};

// A screen's title: the Russian one stands at `pos`, as it always has; an English one, at the same
// height, is centred across what it heads.
struct Title {
    TextPos pos;
    LayoutRect heads;
    Phrase text;
};

struct Slider {
    LayoutRect rect;
    HotItem id;
};

struct TextField {
    LayoutRect rect;
    TextOffset valueOffset;
    TextOffset captionOffset;
    Phrase caption;
};

// Shared widget colours.
constexpr Colour outlineColour = kSilver;
constexpr Colour fillColour = kBlack;
constexpr Colour captionColour = kWhite;
constexpr Colour highlightColour = kYellow;
constexpr Colour checkHotFill = 0xBD7C37;  // steel blue
constexpr Colour sliderOffColour = kGray;

// The slider knob's edges around its centre point.
constexpr std::int32_t knobLeft = -4;
constexpr std::int32_t knobTop = -7;
constexpr std::int32_t knobRight = 4;
constexpr std::int32_t knobBottom = 7;

// What a title of a whole screen heads.
constexpr LayoutRect wholeFrame{0, 0, FrameWidth, FrameHeight};

// Main menu.
constexpr Button menuResume{{200, 70, 200, 40}, {60, 5}, 0x04CE74, hiBack, texts::resume};
constexpr Button menuNewGame{{200, 120, 200, 40}, {30, 5}, 0x008000, hiNewGame, texts::newGame};
constexpr Button menuSettings{{200, 170, 200, 40}, {40, 5}, 0x01567E, hiSettings, texts::settings};
constexpr Button menuHelp{{200, 220, 200, 40}, {50, 5}, 0xC00153, hiHelp, texts::help};
constexpr Button menuHallOfFame{
    {200, 270, 200, 40}, {25, 5}, 0xBD7C37, hiHallOfFame, texts::hallOfFame};
constexpr Button menuExit{{200, 320, 200, 40}, {60, 5}, kRed, hiExit, texts::exit};
constexpr Title menuTitle{{205, 10}, menuNewGame.rect, texts::mainMenu};
constexpr TextPos menuVersionPos{560, 380};
constexpr const char* menuVersion = "v.1.6b";

// Pause.
constexpr TextPos pauseTextPos{170, 180};
constexpr Phrase pauseText = texts::paused;

// Help.
constexpr Button helpReadme{{400, 300, 165, 40}, {35, 5}, 0x009595, hiOk, texts::readme};
constexpr Button helpBack{{400, 350, 165, 40}, {35, 5}, 0x008000, hiBack, texts::toMenu};
constexpr TextPos helpTitlePos{150, 10};
constexpr TextPos helpTextOrigin{150, 40};
constexpr std::int32_t helpLinePitch = 15;
constexpr Phrase helpTitle = texts::help;

// Settings.
constexpr CheckBox setMusic{{100, 70, 30, 30}, {35, 0}, hiMusic, texts::music};
constexpr CheckBox setSounds{{350, 70, 30, 30}, {35, 0}, hiSounds, texts::sounds};
constexpr Slider setMusicVolume{{100, 110, 200, 20}, hiMusicVolume};
constexpr Slider setSoundVolume{{350, 110, 200, 20}, hiSoundVolume};
constexpr CheckBox setUseSkin{{100, 150, 30, 30}, {35, 0}, hiUseSkin, texts::useSkin};
constexpr CheckBox setShowFps{{350, 150, 30, 30}, {35, 0}, hiShowFps, texts::fpsCounter};
constexpr TextField setSkinField{{100, 225, 300, 50}, {15, 15}, {0, -25}, texts::skinFolder};
constexpr Button setTry{{405, 225, 50, 50}, {10, 10}, 0xBD7C37, hiTrySkin, texts::trySkin};
constexpr Button setOk{{200, 330, 200, 40}, {75, 5}, 0x008000, hiOk, texts::ok};
constexpr Title setTitle{{210, 5}, wholeFrame, texts::settings};

// Question and message. The frame is given by its edges, not by its size.
constexpr Rect dialogFrame{150, 120, 450, 280};
constexpr TextPos dialogTextPos{170, 140};
constexpr std::int32_t dialogLinePitch = 24;
constexpr Button questionOk{{180, 230, 100, 40}, {30, 3}, kLime, hiOk, texts::ok};
constexpr Button questionExit{{320, 230, 100, 40}, {10, 3}, kRed, hiExit, texts::exit};
constexpr Button messageOk{{230, 230, 120, 40}, {40, 3}, 0xBD7C37, hiOk, texts::ok};

// Name entry. The "OK" is narrower than the "try" that stands in its place on the settings.
constexpr TextField nameField{{100, 225, 300, 50}, {15, 15}, {0, -25}, texts::yourName};
constexpr Button nameOk{{405, 225, 45, 50}, {5, 10}, 0xBD7C37, hiOk, texts::ok};
constexpr TextPos nameResultPos{100, 120};
constexpr std::int32_t nameTimeDrop = 32;
constexpr Colour nameTextColour = kWhite;

// Hall of fame.
constexpr Button hofOk{{200, 330, 200, 40}, {75, 5}, 0xBD7C37, hiOk, texts::ok};
constexpr TextPos hofNameHeaderPos{120, 50};
constexpr TextPos hofPercentHeaderPos{380, 50};
constexpr TextPos hofTimeHeaderPos{490, 50};
constexpr TextPos hofNameColumn{100, 50};
constexpr TextPos hofPercentColumn{400, 50};
constexpr TextPos hofTimeColumn{500, 50};
// Where each column's text is cut off: a name or number edited into the file by hand stops
// before the next column's header instead of running over it.
constexpr std::int32_t hofNameColumnEnd = hofPercentHeaderPos.x;
constexpr std::int32_t hofPercentColumnEnd = hofTimeHeaderPos.x;
constexpr std::int32_t hofTimeColumnEnd = FrameWidth;
constexpr std::int32_t hofRowPitch = 24;
constexpr Colour hofTextColour = kWhite;
constexpr Colour hofRecordColour = kRed;
constexpr Title hofTitle{{230, 5}, wholeFrame, texts::hallOfFame};
constexpr Phrase hofNameHeader = texts::playerHeader;
constexpr Phrase hofPercentHeader = texts::uncoveredHeader;
constexpr Phrase hofTimeHeader = texts::timeHeader;

// A place the pointer can be over. `onlyWhile`, when given, is the option that must be on for
// the place to count (a slider of a switched-off channel is never hot).
struct HotSpot {
    LayoutRect rect;
    HotItem id;
    bool Settings::*onlyWhile = nullptr;
};

// The places of each screen in the order the pointer tests them. None of one screen overlap.
// "В игру" is tested even while it is not drawn: the old game did so, and the empty place lights
// up under the pointer and clicks without effect.
constexpr HotSpot mainMenuSpots[] = {
    {menuHallOfFame.rect, hiHallOfFame}, {menuExit.rect, hiExit},   {menuSettings.rect, hiSettings},
    {menuNewGame.rect, hiNewGame},       {menuResume.rect, hiBack}, {menuHelp.rect, hiHelp},
};
constexpr HotSpot helpSpots[] = {{helpBack.rect, hiBack}, {helpReadme.rect, hiOk}};
constexpr HotSpot questionSpots[] = {{questionOk.rect, hiOk}, {questionExit.rect, hiExit}};
constexpr HotSpot messageSpots[] = {{messageOk.rect, hiOk}};
constexpr HotSpot nameEntrySpots[] = {{nameOk.rect, hiOk}};
constexpr HotSpot hallOfFameSpots[] = {{hofOk.rect, hiOk}};
constexpr HotSpot settingsSpots[] = {
    {setOk.rect, hiOk},
    {setTry.rect, hiTrySkin},
    {setShowFps.rect, hiShowFps},
    {setUseSkin.rect, hiUseSkin},
    {setSounds.rect, hiSounds},
    {setMusic.rect, hiMusic},
    {setMusicVolume.rect, hiMusicVolume, &Settings::musicOn},
    {setSoundVolume.rect, hiSoundVolume, &Settings::soundsOn},
};

}  // namespace ui
}  // namespace lapinor
