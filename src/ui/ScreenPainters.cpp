/*
 * Draws the widgets and texts of whichever screen is showing onto a frame. PaintScreenOverlay
 * picks the painter by the state's screen mode, and the painter reads settings, scores, hot item
 * and language from the ScreenView without changing them. Positions and captions come from
 * ui/Layout.h and the help lines from ui/HelpText.h, so a widget is moved there and not here. The
 * order of statements matters: font, brush and pen are fields of the frame, so they are assigned
 * before the call that should use them.
 */
#include "ui/ScreenPainters.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "render/SkinTiles.h"
#include "ui/HelpText.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

// Each painter sets exactly what its screen needs and inherits the rest of the frame's drawing
// state, down to the bold style that the immortality countdown may leave behind: the texts that
// do not set a style keep whatever the last frame ended with, as they always have.

namespace lapinor {
namespace {

using platform::Image;
using namespace ui;

using platform::kSansFace;

void Text(Image& frame, TextPos at, std::string_view text) {
    frame.TextOut(at.x, at.y, text);
}

void Text(Image& frame, TextPos at, const Phrase& text, Language language) {
    frame.TextOut(at.x, at.y, text.In(language));
}

// The width is measured with the font the frame holds at the moment, so size and bold must be set
// before the call. For the main menu's title, headed area 200 to 400, an English text 120 pixels
// wide starts at 200 + (200 - 120) / 2 = 240.
void DrawTitle(Image& frame, const Title& title, Language language) {
    const char* text = title.text.In(language);
    std::int32_t x = title.pos.x;
    if (language != Language::russian) {
        x = title.heads.left + (title.heads.width - frame.TextExtent(text).width) / 2;
    }
    frame.TextOut(x, title.pos.y, text);
}

void PaintMainMenu(const ScreenView& view, Image& frame) {
    HotItem hot = view.screens.hotItem;
    const Language language = view.language;
    frame.font.face = kSansFace;
    frame.font.colour = kWhite;
    frame.brush = kBlack;
    frame.font.size = 8;
    Text(frame, menuVersionPos, menuVersion);
    // Bold goes on before DrawTitle, since it changes the width by which an English title is
    // centred.
    frame.font.bold = true;
    frame.font.size = 18;
    DrawTitle(frame, menuTitle, language);
    frame.font.bold = false;
    // Without a game to resume the button is left out, and the others keep their places below the
    // gap.
    if (view.state.canResume) DrawButton(frame, hot, menuResume, language);
    for (const Button& b : {menuNewGame, menuSettings, menuHelp, menuHallOfFame, menuExit}) {
        DrawButton(frame, hot, b, language);
    }
}

void PaintSettings(const ScreenView& view, Image& frame) {
    const Settings& o = view.settings;
    HotItem hot = view.screens.hotItem;
    const Language language = view.language;
    frame.pen.colour = outlineColour;
    frame.brush = fillColour;
    frame.font.face = kSansFace;
    frame.font.colour = kWhite;
    frame.font.size = 18;
    DrawTitle(frame, setTitle, language);
    frame.font.size = 14;
    // 0 and 1000 are the ends of the volume scale that SetMusicVolume and SetEffectVolume take, so
    // the settings need no conversion.
    DrawSlider(frame, hot, setMusicVolume, o.musicOn, 0, o.musicVolume, 1000);
    DrawSlider(frame, hot, setSoundVolume, o.soundsOn, 0, o.soundVolume, 1000);
    DrawCheckBox(frame, hot, setMusic, o.musicOn, language);
    DrawCheckBox(frame, hot, setSounds, o.soundsOn, language);
    DrawCheckBox(frame, hot, setShowFps, o.showFps, language);
    DrawCheckBox(frame, hot, setUseSkin, o.useSkin, language);
    // The field has the keyboard's attention when the hot item is hiTextField, an id that no
    // pointer spot in ui/Layout.h carries.
    DrawTextField(frame, setSkinField, o.skinName, view.screens.caretVisible, hot == hiTextField,
                  language);
    DrawButton(frame, hot, setTry, language);
    DrawButton(frame, hot, setOk, language);
}

void PaintPause(Image& frame, Language language) {
    frame.font.face = kSansFace;
    frame.font.size = 18;
    frame.font.colour = kWhite;
    // Set here because the pause can follow a frame that ended in bold.
    frame.font.bold = false;
    frame.brush = kBlack;
    Text(frame, pauseTextPos, pauseText, language);
}

void PaintHelp(const ScreenView& view, Image& frame) {
    frame.font.face = kSansFace;
    frame.font.size = 18;
    frame.font.colour = kWhite;
    frame.font.bold = true;
    frame.brush = kBlack;
    Text(frame, helpTitlePos, helpTitle, view.language);
    frame.font.size = 8;
    frame.font.bold = false;
    for (const HelpLine& line : helpLines) {
        std::int32_t x = helpTextOrigin.x;
        std::int32_t y = helpTextOrigin.y + helpLinePitch * line.n;
        frame.TextOut(x, y, line.text.In(view.language));
        if (line.bonus != bkNone && view.settings.useSkin) {
            // A white square over the emoticon, and the bonus as the board shows it.
            frame.brush = kWhite;
            frame.pen.colour = kWhite;
            frame.Rectangle({x, y, x + 26, y + 26});
            // The dereference needs BonusTile to have a tile for every bonus named in helpLines;
            // bkNone is kept out by the test above.
            frame.Draw(x, y, view.skinTiles[*BonusTile(line.bonus)]);
            // The brush belongs to the frame, so the next help line would otherwise be drawn with
            // the white one.
            frame.brush = kBlack;
        }
    }
    frame.font.size = 18;
    DrawButton(frame, view.screens.hotItem, helpBack, view.language);
    DrawButton(frame, view.screens.hotItem, helpReadme, view.language);
}

// Minutes are not carried into hours: 65 gives "1:05", 600 gives "10:00" and 3700 gives "61:40".
std::string MinutesAndSeconds(std::int32_t seconds) {
    // Only a file edited by hand holds a negative time; it would read "-1:0-5".
    seconds = std::max(seconds, 0);
    std::int32_t s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// The entry being named; none when the rank does not point into the table (a name-entry screen
// reached without a ranked game shows only its field and button).
const ScoreRecord* RankedEntry(const ScreenView& view) {
    std::int32_t rank = view.state.recordRank;
    // Ranks count from 1, so a rank equal to the table's size is still valid, while 0 means no
    // entry. The pointer returned refers into the view's own table and must not outlive it.
    if (rank < 1 || rank > static_cast<std::int32_t>(view.hallOfFame.entries.items.size())) {
        return nullptr;
    }
    return &view.hallOfFame.entries[rank];
}

void PaintNameEntry(const ScreenView& view, Image& frame) {
    frame.pen.colour = outlineColour;
    frame.brush = fillColour;
    frame.font.size = 16;
    frame.font.colour = nameTextColour;
    const Language language = view.language;
    // Without an entry both result lines are skipped, and the field and button below are drawn all
    // the same.
    if (const ScoreRecord* e = RankedEntry(view)) {
        Text(frame, nameResultPos,
             texts::uncoveredBefore.In(language) + std::to_string(e->percent) +
                 texts::uncoveredAfter.In(language));
        // In Russian 1:5 -- the seconds without a leading zero, unlike the hall of fame's 1:05,
        // as Russian players have always seen it; in English as the hall of fame writes it.
        const std::string time =
            language == Language::russian
                ? std::to_string(e->seconds / 60) + ":" + std::to_string(e->seconds % 60)
                : MinutesAndSeconds(e->seconds);
        Text(frame, {nameResultPos.x, nameResultPos.y + nameTimeDrop},
             texts::timeBefore.In(language) + time + texts::timeAfter.In(language));
    }
    DrawTextField(frame, nameField, view.settings.playerName, view.screens.caretVisible,
                  view.screens.hotItem == hiTextField, language);
    DrawButton(frame, view.screens.hotItem, nameOk, language);
}

void PaintHallOfFame(const ScreenView& view, Image& frame) {
    const HallOfFame& hof = view.hallOfFame;
    frame.pen.colour = outlineColour;
    frame.brush = fillColour;
    frame.font.colour = hofTextColour;
    frame.font.size = 18;
    DrawTitle(frame, hofTitle, view.language);
    frame.font.size = 12;
    frame.font.colour = kWhite;
    Text(frame, hofNameHeaderPos, hofNameHeader, view.language);
    Text(frame, hofPercentHeaderPos, hofPercentHeader, view.language);
    Text(frame, hofTimeHeaderPos, hofTimeHeader, view.language);
    // Ten rows are the most that fit: row 10 stands at 50 + 24 * 10 = 290, above the button at
    // 330. An entryCount of zero leaves just the headers.
    std::int32_t rows = std::min(hof.entryCount, 10);
    for (std::int32_t n = 1; n <= rows; ++n) {
        const ScoreRecord& e = hof.entries[n];
        // Counting from 1 puts the first row at 74, one pitch below the headers at 50.
        std::int32_t y = hofNameColumn.y + hofRowPitch * n;
        // A recordRank of 0 matches no row, so nothing is highlighted.
        bool record = n == view.state.recordRank;
        if (record) frame.font.colour = hofRecordColour;
        frame.TextOut(hofNameColumn.x, y, std::to_string(n) + ". " + e.name, hofNameColumnEnd);
        frame.TextOut(hofPercentColumn.x, y, std::to_string(e.percent) + "%", hofPercentColumnEnd);
        frame.TextOut(hofTimeColumn.x, y, MinutesAndSeconds(e.seconds), hofTimeColumnEnd);
        // Back to white, or the rows after the record would be red too.
        if (record) frame.font.colour = kWhite;
    }
    DrawButton(frame, view.screens.hotItem, hofOk, view.language);
}

// Must come before the dialog's texts and buttons, as the filled rectangle covers what is under
// it. The outline pen and the fill brush stay set for them.
void PaintDialogFrame(Image& frame) {
    frame.pen.colour = outlineColour;
    frame.brush = fillColour;
    frame.Rectangle(dialogFrame);
}

void PaintQuestion(const ScreenView& view, Image& frame) {
    PaintDialogFrame(frame);
    frame.font.size = 12;
    frame.font.colour = captionColour;
    // The stored lines are translated at each painting, so the language of the current frame
    // decides how they read.
    Text(frame, dialogTextPos, Translated(view.screens.messageLine1, view.language));
    Text(frame, {dialogTextPos.x, dialogTextPos.y + dialogLinePitch},
         Translated(view.screens.messageLine2, view.language));
    frame.font.size = 18;
    DrawButton(frame, view.screens.hotItem, questionOk, view.language);
    DrawButton(frame, view.screens.hotItem, questionExit, view.language);
}

// Only messageLine1 is drawn here, so a message has to fit on one line; a second line shows only
// in a question.
void PaintMessage(const ScreenView& view, Image& frame) {
    PaintDialogFrame(frame);
    frame.font.size = 12;
    frame.font.colour = kWhite;
    Text(frame, dialogTextPos, Translated(view.screens.messageLine1, view.language));
    frame.font.size = 18;
    DrawButton(frame, view.screens.hotItem, messageOk, view.language);
}

}  // namespace

// Modes not listed add nothing, and the frame stays as it was passed in.
void PaintScreenOverlay(const ScreenView& view, Image& frame) {
    switch (view.state.screenMode) {
        case smPaused:
            PaintPause(frame, view.language);
            break;
        case smMainMenu:
            PaintMainMenu(view, frame);
            break;
        case smHelp:
            PaintHelp(view, frame);
            break;
        case smQuestion:
            PaintQuestion(view, frame);
            break;
        case smMessage:
            PaintMessage(view, frame);
            break;
        case smNameEntry:
            PaintNameEntry(view, frame);
            break;
        case smHallOfFame:
            PaintHallOfFame(view, frame);
            break;
        case smSettings:
            PaintSettings(view, frame);
            break;
        default:
            break;
    }
}

// These are the two modes whose painters call DrawTextField with caretVisible. A new screen with a
// text field has to be added here as well as to the switch above.
bool ScreenShowsCaret(ScreenMode mode) {
    return mode == smSettings || mode == smNameEntry;
}

}  // namespace lapinor
