/*
 * Paints whole screens on the headless window and checks the pixels that come out. A test sets up
 * a ScreenGame, puts values straight into the application's state, settings or hall of fame,
 * switches the screen with SetScreen and takes the frame with Shot. Single pixels prove outlines,
 * fills and board lines, AnyOf tells whether a box holds a colour, and Reference draws a text
 * apart and compares it with the frame. Russian texts are written as Windows-1251 bytes. Many
 * coordinates are plain numbers, so moving a widget means changing them here too.
 */
#include "ui/ScreenPainters.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Screens.h"
#include "support/TestGame.h"
#include "ui/Layout.h"

namespace lapinor {
namespace {

using testing::TestGame;

constexpr Colour kBoardLine = kGray;  // the outline of the covered cells, every 25 pixels

// Shot goes through Pump, which invalidates the frame first, so values a test has just written by
// hand are painted without any event to announce them.
struct ScreenGame : TestGame {
    const platform::Image& Shot() {
        Pump();
        return window.Presented();
    }
    GameState& S() { return app->state; }
};

// Is there a pixel of `colour` in the box left <= x < right, top <= y < bottom?
bool AnyOf(const platform::Image& image, Colour colour, Rect box) {
    // Colours must match exactly, so a blended pixel does not count. An empty box gives false.
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
        for (std::int32_t x = box.left; x < box.right; ++x) {
            if (image.PixelAt(x, y) == colour) return true;
        }
    }
    return false;
}

// How `text` looks when drawn on its own with the given font, white on black.
struct Reference {
    platform::Image image;
    Rect box;
    Reference(platform::Fonts& fonts, std::int32_t x, std::int32_t y, const std::string& text,
              std::int32_t size, bool bold = false, Colour colour = kWhite)
        : image(&fonts) {
        // The same size as the game's screen, so a position means the same in both pictures and
        // SameAs needs no offset.
        image.SetSize(601, 401);
        image.font.size = size;
        image.font.bold = bold;
        image.font.colour = colour;
        image.brush = kBlack;
        image.TextOut(x, y, text);
        Size extent = image.TextExtent(text);
        box = {x, y, x + extent.width, y + extent.height};
    }
    // Compares the text's own extent only, background pixels included: the frame must be black
    // between the letters too, while whatever stands outside the box is not looked at.
    bool SameAs(const platform::Image& frame) const {
        for (std::int32_t y = box.top; y < box.bottom; ++y) {
            for (std::int32_t x = box.left; x < box.right; ++x) {
                if (frame.PixelAt(x, y) != image.PixelAt(x, y)) return false;
            }
        }
        return true;
    }
};

TEST(MainMenu, ShowsResumeOnlyWhenAGameIsSetUp) {
    for (bool canResume : {false, true}) {
        ScreenGame game;
        SetScreen(*game.app, smMainMenu);
        game.S().canResume = canResume;
        const platform::Image& shot = game.Shot();
        // The place of "В игру" shows the board's cell outline at x 200 without a game.
        EXPECT_EQ(shot.PixelAt(200, 80), canResume ? ui::outlineColour : kBoardLine);
        // Neither 399 nor 109 is a multiple of 25, so without the button this corner shows the
        // black inside of a cell and not a board line.
        EXPECT_EQ(shot.PixelAt(399, 109), canResume ? ui::outlineColour : kBlack);
        // The buttons are 200 x 40 with a step of 50: the one at 120 has its corners at (200, 120)
        // and (399, 159).
        for (std::int32_t top : {120, 170, 220, 270, 320}) {
            EXPECT_EQ(shot.PixelAt(200, top), ui::outlineColour) << top;
            EXPECT_EQ(shot.PixelAt(399, top + 39), ui::outlineColour) << top;
            EXPECT_EQ(shot.PixelAt(401, top + 10), kBlack) << top;  // right of the button
        }
    }
}

TEST(MainMenu, HotButtonTakesItsOwnFill) {
    struct Case {
        HotItem hot;
        std::int32_t top;
        Colour fill;
    };
    // A Colour keeps blue in its high byte and red in its low one: 0xC00153 is blue C0, green 01,
    // red 53.
    constexpr Case kCases[] = {{hiBack, 70, 0x04CE74},        {hiNewGame, 120, 0x008000},
                               {hiSettings, 170, 0x01567E},   {hiHelp, 220, 0xC00153},
                               {hiHallOfFame, 270, 0xBD7C37}, {hiExit, 320, kRed}};
    for (const Case& c : kCases) {
        ScreenGame game;
        SetScreen(*game.app, smMainMenu);
        // Without a game to resume the first button is not painted, and the hiBack case would find
        // no fill.
        game.S().canResume = true;
        game.app->screens.hotItem = c.hot;
        const platform::Image& shot = game.Shot();
        // Two pixels in from the left edge and two up from the bottom one: inside the outline, yet
        // clear of the caption.
        EXPECT_EQ(shot.PixelAt(202, c.top + 37), c.fill) << int{c.hot};
        EXPECT_TRUE(AnyOf(shot, ui::highlightColour, {200, c.top, 400, c.top + 40}));
    }
}

TEST(Settings, MusicOffShowsAnEmptyBoxAndAGraySlider) {
    for (bool on : {true, false}) {
        ScreenGame game;
        game.app->settings.musicOn = on;
        game.app->settings.musicVolume = 500;
        SetScreen(*game.app, smSettings);
        // The slider is hot in both runs, so the second one proves that the gray of switched-off
        // music wins over the highlight.
        game.app->screens.hotItem = hiMusicVolume;
        const platform::Image& shot = game.Shot();
        EXPECT_EQ(shot.PixelAt(130, 55), on ? kWhite : kBlack);  // the tick's end above the box
        EXPECT_EQ(shot.PixelAt(150, 120), on ? ui::highlightColour : ui::sliderOffColour);
        EXPECT_EQ(shot.PixelAt(200, 114), on ? ui::highlightColour : ui::sliderOffColour);
        EXPECT_EQ(shot.PixelAt(379, 85), ui::outlineColour);  // the effects box beside it
    }
}

TEST(Settings, CaretBlinksAtTheEndOfTheSkinName) {
    ScreenGame game;
    game.app->settings.skinName = "abcdef";
    SetScreen(*game.app, smSettings);
    game.app->screens.caretVisible = true;
    // Only caretVisible differs between the two frames, so a change at this pixel is the caret
    // itself. Its x follows from the width of "abcdef" and moves with another name or font size.
    EXPECT_EQ(game.Shot().PixelAt(204, 250), ui::outlineColour);
    game.app->screens.caretVisible = false;
    EXPECT_EQ(game.Shot().PixelAt(204, 250), kBlack);
}

TEST(Help, LinesStandFifteenPixelsApartWithGapsLeftEmpty) {
    ScreenGame game;
    SetScreen(*game.app, smHelp);
    const platform::Image& shot = game.Shot();
    // Lines 5 and 7 are written; line 6 between them is empty.
    EXPECT_TRUE(AnyOf(shot, kWhite, {150, 115, 400, 126}));
    EXPECT_FALSE(AnyOf(shot, kWhite, {150, 130, 400, 144}));
    EXPECT_TRUE(AnyOf(shot, kWhite, {150, 145, 300, 156}));
    EXPECT_TRUE(AnyOf(shot, kWhite, {150, 370, 300, 381}));  // line 22, good luck
}

TEST(Help, SkinStylePutsTheBonusPicturesOnWhiteSquares) {
    ScreenGame game;
    // Tiles as a skin would give them: one colour each, the key colour in the corner.
    const Colour kTileColours[] = {0x0000C0, 0x00C000, 0xC00000};  // red, green, blue rabbits
    // The tiles are put straight into the image store, so no skin files are needed. Indexes 21 to
    // 23 are the three bonus pictures.
    for (std::size_t i = 0; i < 3; ++i) {
        platform::Image& tile = game.app->images.SkinTiles[21 + i];
        tile.SetSize(25, 25);
        tile.brush = kTileColours[i];
        tile.FillRect({0, 0, 25, 25});
        // One pixel in the key colour is enough to show that the tile is drawn see-through: the
        // white square must appear there.
        tile.SetPixel(0, 0, 0x80FF00);
        tile.transparent = true;
        tile.transparentColour = 0x80FF00;
    }
    struct Line {
        std::int32_t y;
        Colour tile;
    };
    // The help lists the bonuses in the reverse order of the tiles: the line at 280 shows tile 23,
    // the one at 340 tile 21.
    constexpr Line kBonusLines[] = {{280, 0xC00000}, {310, 0x00C000}, {340, 0x0000C0}};
    for (bool useSkin : {false, true}) {
        game.app->settings.useSkin = useSkin;
        SetScreen(*game.app, smHelp);
        const platform::Image& shot = game.Shot();
        for (const Line& l : kBonusLines) {
            // Comparing with useSkin checks both ways: the picture must be there with the skin
            // style and must be absent without it.
            EXPECT_EQ(shot.PixelAt(160, l.y + 10) == l.tile, useSkin) << l.y;
            EXPECT_EQ(shot.PixelAt(150, l.y) == kWhite, useSkin) << l.y;  // under the key colour
            // The square is one pixel larger than the 25-pixel tile set up above, so its last
            // column and row stay white even where no tile covers them.
            EXPECT_EQ(shot.PixelAt(175, l.y + 25) == kWhite, useSkin) << l.y;
        }
        // Just past the corner of the first square, which covers x 150 to 175 and y 280 to 305.
        EXPECT_EQ(shot.PixelAt(176, 306), kBlack);
    }
}

TEST(HallOfFame, RowOfTheGameJustRankedIsRed) {
    // The second run has no ranked game, so n == rank never holds and all ten rows must be white.
    for (std::int32_t rank : {3, NoRank}) {
        ScreenGame game;
        HallOfFame& hof = game.app->hallOfFame;
        hof.entryCount = 10;
        // Entries count from 1, and each holds name, percent and seconds. Row n is painted at y =
        // 50 + 24 * n, from 74 for the first to 290 for the tenth.
        for (std::int32_t n = 1; n <= 10; ++n) hof.entries[n] = {"Player", 90 - n, 60 + n};
        game.S().recordRank = rank;
        SetScreen(*game.app, smHallOfFame);
        const platform::Image& shot = game.Shot();
        for (std::int32_t n = 1; n <= 10; ++n) {
            std::int32_t y = 50 + 24 * n;
            bool red = n == rank;
            EXPECT_EQ(AnyOf(shot, kRed, {100, y, 560, y + 16}), red) << n;
            EXPECT_EQ(AnyOf(shot, kWhite, {100, y, 560, y + 16}), !red) << n;
        }
    }
}

TEST(HallOfFame, EmptyTableShowsTitleHeadersAndOkOnly) {
    ScreenGame game;
    SetScreen(*game.app, smHallOfFame);
    const platform::Image& shot = game.Shot();
    EXPECT_TRUE(AnyOf(shot, kWhite, {230, 5, 400, 30}));
    EXPECT_TRUE(AnyOf(shot, kWhite, {120, 50, 200, 66}));
    // The box spans the places of all ten rows, the last of which would end at 306, and stops
    // above the OK button at 330.
    EXPECT_FALSE(AnyOf(shot, kWhite, {100, 74, 560, 320}));
    EXPECT_EQ(shot.PixelAt(200, 330), ui::outlineColour);
}

TEST(Results, NameEntryWritesMinutesPlainAndTheHallOfFameWithTwoDigitSeconds) {
    ScreenGame game;
    HallOfFame& hof = game.app->hallOfFame;
    hof.entryCount = 1;
    // 65 seconds tell the two formats apart: the Russian name entry writes 1:5, the table 1:05.
    hof.entries[1] = {"Anna", 57, 65};
    game.S().recordRank = 1;
    platform::Fonts& fonts = game.app->fonts;

    SetScreen(*game.app, smNameEntry);
    const platform::Image& entry = game.Shot();
    // Открыто 57% картинки / За 1:5 минут
    EXPECT_TRUE(Reference(fonts, 100, 120,
                          "\xCE\xF2\xEA\xF0\xFB\xF2\xEE 57% \xEA\xE0\xF0\xF2\xE8\xED\xEA\xE8", 16)
                    .SameAs(entry));
    EXPECT_TRUE(Reference(fonts, 100, 152, "\xC7\xE0 1:5 \xEC\xE8\xED\xF3\xF2", 16).SameAs(entry));

    SetScreen(*game.app, smHallOfFame);
    const platform::Image& table = game.Shot();
    // The references are red because this row is the ranked one; the colour is part of the
    // comparison.
    EXPECT_TRUE(Reference(fonts, 500, 74, "1:05", 12, false, kRed).SameAs(table));
    EXPECT_TRUE(Reference(fonts, 400, 74, "57%", 12, false, kRed).SameAs(table));
    EXPECT_TRUE(Reference(fonts, 100, 74, "1. Anna", 12, false, kRed).SameAs(table));
}

TEST(Results, InEnglishTheNameEntryWritesTheTimeAsTheHallOfFameDoes) {
    struct Case {
        std::int32_t seconds;
        const char* time;
    };
    // 3 seconds need both a zero minute and a padded second; 3599 = 59 * 60 + 59 is the last time
    // below an hour.
    for (const Case c : {Case{3, "in 0:03"}, Case{65, "in 1:05"}, Case{3599, "in 59:59"}}) {
        ScreenGame game;
        game.app->language = ui::Language::english;
        game.app->hallOfFame.entryCount = 1;
        game.app->hallOfFame.entries[1] = {"Anna", 57, c.seconds};
        game.S().recordRank = 1;
        SetScreen(*game.app, smNameEntry);
        const platform::Image& entry = game.Shot();
        EXPECT_TRUE(Reference(game.app->fonts, 100, 120, "You uncovered 57% of the picture", 16)
                        .SameAs(entry));
        EXPECT_TRUE(Reference(game.app->fonts, 100, 152, c.time, 16).SameAs(entry)) << c.time;
    }
}

TEST(Results, TenMinutesReadTenColonZeroZero) {
    ScreenGame game;
    game.app->hallOfFame.entryCount = 1;
    game.app->hallOfFame.entries[1] = {"B", 10, 600};
    SetScreen(*game.app, smHallOfFame);
    // No rank is set here, so the row is expected in the reference's default white.
    EXPECT_TRUE(Reference(game.app->fonts, 500, 74, "10:00", 12).SameAs(game.Shot()));
}

TEST(HallOfFame, HandEditedRowsStayInTheirColumnsAndTimesReadAsTimes) {
    ScreenGame game;
    HallOfFame& hof = game.app->hallOfFame;
    hof.entryCount = 2;
    // The lowest 32-bit value is written as a subtraction because 2147483648 alone does not fit an
    // int. As a time it must read 0:00.
    hof.entries[1] = {std::string(4096, 'W'), -2147483647 - 1, -2147483647 - 1};
    hof.entries[2] = {"Max", 8888888, 2147483647};
    SetScreen(*game.app, smHallOfFame);
    const platform::Image& shot = game.Shot();
    for (std::int32_t y : {74, 98}) {
        // The gaps before the next column's header stay black: nothing runs over them.
        EXPECT_FALSE(AnyOf(shot, kWhite, {ui::hofNameColumnEnd, y, 400, y + 16})) << y;
        EXPECT_FALSE(AnyOf(shot, kWhite, {ui::hofPercentColumnEnd, y, 500, y + 16})) << y;
    }
    EXPECT_TRUE(Reference(game.app->fonts, 500, 74, "0:00", 12).SameAs(shot));
    // 2147483647 = 35791394 * 60 + 7, so the largest time still splits into minutes and two-digit
    // seconds.
    EXPECT_TRUE(Reference(game.app->fonts, 500, 98, "35791394:07", 12).SameAs(shot));
}

// The style set by one frame is still in force when the next begins, and the hall of fame's title
// does not set its own. The order of the frames is therefore the test: regular, then bold left by
// the countdown, then regular again after the menu.
TEST(Inherited, BoldOfTheImmortalityCountdownCarriesIntoTextsThatSetNoStyle) {
    ScreenGame game;
    platform::Fonts& fonts = game.app->fonts;
    SetScreen(*game.app, smHallOfFame);
    // Доска почёта
    const std::string title = "\xC4\xEE\xF1\xEA\xE0 \xEF\xEE\xF7\xB8\xF2\xE0";
    EXPECT_TRUE(Reference(fonts, 230, 5, title, 18, false).SameAs(game.Shot()));

    game.S().immortal = true;  // the countdown ends the frame in bold
    // Painted only for the bold it leaves behind; the picture itself is not checked.
    game.Shot();
    game.S().immortal = false;
    EXPECT_TRUE(Reference(fonts, 230, 5, title, 18, true).SameAs(game.Shot()));

    // The main menu sets its own styles, and its buttons set the style back to regular.
    SetScreen(*game.app, smMainMenu);
    // This frame is needed for the last check as well, since painting the menu is what takes the
    // bold away.
    const platform::Image& menu = game.Shot();
    // Главное меню
    EXPECT_TRUE(Reference(fonts, 205, 10, "\xC3\xEB\xE0\xE2\xED\xEE\xE5 \xEC\xE5\xED\xFE", 18, true)
                    .SameAs(menu));
    SetScreen(*game.app, smHallOfFame);
    EXPECT_TRUE(Reference(fonts, 230, 5, title, 18, false).SameAs(game.Shot()));
}

// The Russian titles stand where they always have, about the middle of what they head; the
// English ones are centred there exactly.
TEST(Titles, InEnglishStandCentredOverWhatTheyHead) {
    struct Case {
        ScreenMode mode;
        const char* title;
        bool bold;
        std::int32_t y;
        std::int32_t headsLeft;  // the main menu's buttons, or the whole screen
        std::int32_t headsWidth;
    };
    const Case cases[] = {
        {smMainMenu, "Main menu", true, 10, 200, 200},
        {smSettings, "Settings", false, 5, 0, 601},
        {smHallOfFame, "Hall of fame", false, 5, 0, 601},
    };
    for (const Case& c : cases) {
        ScreenGame game;
        game.app->language = ui::Language::english;
        SetScreen(*game.app, c.mode);
        const platform::Image& shot = game.Shot();
        platform::Image measure(&game.app->fonts);
        measure.font.size = 18;
        measure.font.bold = c.bold;
        const std::int32_t width = measure.TextExtent(c.title).width;
        // The division drops the half pixel: a title 100 wide would start at 200 + 100 / 2 = 250
        // over the menu's buttons and at 501 / 2 = 250 on the whole screen.
        const std::int32_t x = c.headsLeft + (c.headsWidth - width) / 2;
        EXPECT_TRUE(Reference(game.app->fonts, x, c.y, c.title, 18, c.bold).SameAs(shot))
            << c.title;
    }
}

TEST(Dialogs, QuestionShowsBothLinesAndMessageOnlyTheFirst) {
    for (ScreenMode mode : {smQuestion, smMessage}) {
        ScreenGame game;
        // Both lines are set in either mode, so a missing second line is the message screen's
        // doing and not an empty text.
        game.app->screens.messageLine1 = "first";
        game.app->screens.messageLine2 = "second";
        SetScreen(*game.app, mode);
        const platform::Image& shot = game.Shot();
        EXPECT_EQ(shot.PixelAt(150, 120), ui::outlineColour);
        EXPECT_EQ(shot.PixelAt(449, 279), ui::outlineColour);
        EXPECT_EQ(shot.PixelAt(450, 200), kBoardLine);  // x 450 lies outside the frame
        EXPECT_EQ(shot.PixelAt(152, 200), kBlack);
        EXPECT_TRUE(Reference(game.app->fonts, 170, 140, "first", 12).SameAs(shot));
        // The second line stands 24 pixels below the first, at y 164.
        EXPECT_EQ(AnyOf(shot, kWhite, {170, 164, 300, 180}), mode == smQuestion);
    }
}

TEST(Pause, OnlyTheLineOverTheFrozenBoard) {
    ScreenGame game;
    SetScreen(*game.app, smPaused);
    const platform::Image& shot = game.Shot();
    // [Пауза - нажмите Esc]
    EXPECT_TRUE(Reference(game.app->fonts, 170, 180,
                          "[\xCF\xE0\xF3\xE7\xE0 - \xED\xE0\xE6\xEC\xE8\xF2\xE5 Esc]", 18)
                    .SameAs(shot));
    // This point would lie inside the frame of a dialog, so the board line here shows that the
    // pause screen opens none.
    EXPECT_EQ(shot.PixelAt(200, 130), kBoardLine);
}

}  // namespace
}  // namespace lapinor
