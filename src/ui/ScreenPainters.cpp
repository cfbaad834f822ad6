#include "ui/ScreenPainters.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/Application.h"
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

void PaintMainMenu(Application& app, Image& frame) {
    HotItem hot = app.state.hotItem;
    frame.font.face = kSansFace;
    frame.font.colour = kWhite;
    frame.brush = kBlack;
    frame.font.size = 8;
    Text(frame, menuVersionPos, menuVersion);
    frame.font.bold = true;
    frame.font.size = 18;
    Text(frame, menuTitlePos, menuTitle);
    frame.font.bold = false;
    if (app.state.canResume) DrawButton(frame, hot, menuResume);
    for (const Button& b : {menuNewGame, menuSettings, menuHelp, menuHallOfFame, menuExit}) {
        DrawButton(frame, hot, b);
    }
}

void PaintSettings(Application& app, Image& frame) {
    const Settings& o = app.settings;
    HotItem hot = app.state.hotItem;
    frame.pen.colour = outlineColour;
    frame.brush = fillColour;
    frame.font.face = kSansFace;
    frame.font.colour = kWhite;
    frame.font.size = 18;
    Text(frame, setTitlePos, setTitle);
    frame.font.size = 14;
    DrawSlider(frame, hot, setMusicVolume, o.musicOn, 0, o.musicVolume, 1000);
    DrawSlider(frame, hot, setSoundVolume, o.soundsOn, 0, o.soundVolume, 1000);
    DrawCheckBox(frame, hot, setMusic, o.musicOn);
    DrawCheckBox(frame, hot, setSounds, o.soundsOn);
    DrawCheckBox(frame, hot, setShowFps, o.showFps);
    DrawCheckBox(frame, hot, setUseSkin, o.useSkin);
    DrawTextField(frame, setSkinField, o.skinName, app.state.caretVisible);
    DrawButton(frame, hot, setTry);
    DrawButton(frame, hot, setOk);
}

void PaintPause(Image& frame) {
    frame.font.face = kSansFace;
    frame.font.size = 18;
    frame.font.colour = kWhite;
    frame.font.bold = false;
    frame.brush = kBlack;
    Text(frame, pauseTextPos, pauseText);
}

void PaintHelp(Application& app, Image& frame) {
    frame.font.face = kSansFace;
    frame.font.size = 18;
    frame.font.colour = kWhite;
    frame.font.bold = true;
    frame.brush = kBlack;
    Text(frame, helpTitlePos, helpTitle);
    frame.font.size = 8;
    frame.font.bold = false;
    for (const HelpLine& line : helpLines) {
        std::int32_t x = helpTextOrigin.x;
        std::int32_t y = helpTextOrigin.y + helpLinePitch * line.n;
        frame.TextOut(x, y, line.text);
        if (line.bonus != bkNone && app.settings.useSkin) {
            // A white square over the emoticon, and the bonus as the board shows it.
            frame.brush = kWhite;
            frame.pen.colour = kWhite;
            frame.Rectangle({x, y, x + 26, y + 26});
            frame.Draw(x, y, app.images.SkinTiles[*BonusTile(line.bonus)]);
            frame.brush = kBlack;
        }
    }
    frame.font.size = 18;
    DrawButton(frame, app.state.hotItem, helpBack);
    DrawButton(frame, app.state.hotItem, helpReadme);
}

// The entry being named; none when the rank does not point into the table (a name-entry screen
// reached without a ranked game shows only its field and button).
const Tscorerecord* RankedEntry(const Application& app) {
    std::int32_t rank = app.state.recordRank;
    if (rank < 1 || rank > static_cast<std::int32_t>(app.hallOfFame.entries.items.size())) {
        return nullptr;
    }
    return &app.hallOfFame.entries[rank];
}

void PaintNameEntry(Application& app, Image& frame) {
    frame.pen.colour = outlineColour;
    frame.brush = fillColour;
    frame.font.size = 16;
    frame.font.colour = nameTextColour;
    if (const Tscorerecord* e = RankedEntry(app)) {
        // Открыто 57% картинки
        Text(frame, nameResultPos,
             "\xCE\xF2\xEA\xF0\xFB\xF2\xEE " + std::to_string(e->percent) +
                 "% \xEA\xE0\xF0\xF2\xE8\xED\xEA\xE8");
        // За 1:5 минут -- the seconds without a leading zero, unlike the hall of fame's 1:05.
        Text(frame, {nameResultPos.x, nameResultPos.y + nameTimeDrop},
             "\xC7\xE0 " + std::to_string(e->seconds / 60) + ":" + std::to_string(e->seconds % 60) +
                 " \xEC\xE8\xED\xF3\xF2");
    }
    DrawTextField(frame, nameField, app.settings.playerName, app.state.caretVisible);
    DrawButton(frame, app.state.hotItem, nameOk);
}

std::string MinutesAndSeconds(std::int32_t seconds) {
    std::int32_t s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void PaintHallOfFame(Application& app, Image& frame) {
    const HallOfFame& hof = app.hallOfFame;
    frame.pen.colour = outlineColour;
    frame.brush = fillColour;
    frame.font.colour = hofTextColour;
    frame.font.size = 18;
    Text(frame, hofTitlePos, hofTitle);
    frame.font.size = 12;
    frame.font.colour = kWhite;
    Text(frame, hofNameHeaderPos, hofNameHeader);
    Text(frame, hofPercentHeaderPos, hofPercentHeader);
    Text(frame, hofTimeHeaderPos, hofTimeHeader);
    std::int32_t rows = std::min(hof.entryCount, 10);
    for (std::int32_t n = 1; n <= rows; ++n) {
        const Tscorerecord& e = hof.entries[n];
        std::int32_t y = hofNameColumn.y + hofRowPitch * n;
        bool record = n == app.state.recordRank;
        if (record) frame.font.colour = hofRecordColour;
        frame.TextOut(hofNameColumn.x, y, std::to_string(n) + ". " + e.name);
        frame.TextOut(hofPercentColumn.x, y, std::to_string(e.percent) + "%");
        frame.TextOut(hofTimeColumn.x, y, MinutesAndSeconds(e.seconds));
        if (record) frame.font.colour = kWhite;
    }
    DrawButton(frame, app.state.hotItem, hofOk);
}

void PaintDialogFrame(Image& frame) {
    frame.pen.colour = outlineColour;
    frame.brush = fillColour;
    frame.Rectangle(dialogFrame);
}

void PaintQuestion(Application& app, Image& frame) {
    PaintDialogFrame(frame);
    frame.font.size = 12;
    frame.font.colour = captionColour;
    Text(frame, dialogTextPos, app.state.messageLine1);
    Text(frame, {dialogTextPos.x, dialogTextPos.y + dialogLinePitch}, app.state.messageLine2);
    frame.font.size = 18;
    DrawButton(frame, app.state.hotItem, questionOk);
    DrawButton(frame, app.state.hotItem, questionExit);
}

void PaintMessage(Application& app, Image& frame) {
    PaintDialogFrame(frame);
    frame.font.size = 12;
    frame.font.colour = kWhite;
    Text(frame, dialogTextPos, app.state.messageLine1);
    frame.font.size = 18;
    DrawButton(frame, app.state.hotItem, messageOk);
}

}  // namespace

void PaintScreenOverlay(Application& app) {
    Image& frame = app.images.FrameImage;
    switch (app.state.screenMode) {
        case smPaused:
            PaintPause(frame);
            break;
        case smMainMenu:
            PaintMainMenu(app, frame);
            break;
        case smHelp:
            PaintHelp(app, frame);
            break;
        case smQuestion:
            PaintQuestion(app, frame);
            break;
        case smMessage:
            PaintMessage(app, frame);
            break;
        case smNameEntry:
            PaintNameEntry(app, frame);
            break;
        case smHallOfFame:
            PaintHallOfFame(app, frame);
            break;
        case smSettings:
            PaintSettings(app, frame);
            break;
        default:
            break;
    }
}

}  // namespace lapinor
