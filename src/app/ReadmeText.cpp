/*
 * Builds the read-me as one string, Russian first and English after it. Each language has an
 * assembling function that joins fixed blocks of text with small functions; these choose wording
 * and paths from the ReadmeReader passed down to them. No state is kept between calls, so the same
 * reader gives the same text. Line breaks are part of the pieces: whether a piece starts or ends
 * with one decides if the next joins the sentence, starts a new line or follows a blank one, so
 * neighbouring pieces have to be changed together.
 */
#include "app/ReadmeText.h"

#include <string_view>

namespace lapinor {
namespace {

using Kind = ReadmeReader::Kind;

// A path under a folder ("levels/levnum.dat") as the reader's system writes it.
std::string Path(const ReadmeReader& reader, std::string_view path) {
    // A copy, since the characters are changed in place and a string_view cannot be written
    // through.
    std::string written(path);
    // Callers pass names with forward slashes, and only those are turned: "levels/levnum.dat"
    // becomes "levels\levnum.dat" on Windows, while a bare "levels" comes back as it was.
    if (reader.windows) {
        for (char& c : written) c = c == '/' ? '\\' : c;
    }
    return written;
}

// `name` in `folder`, as the reader's system writes it.
std::string InFolder(const ReadmeReader& reader, const std::string& folder, std::string_view name) {
    // The folder is taken as it stands, already in the reader's own spelling; only `name` goes
    // through Path().
    std::string path = folder;
    // A separator is added without looking at how the folder ends, so the folder should come
    // without one at its end. "~/.local/share/lapinor" and "skins/myskin" give
    // "~/.local/share/lapinor/skins/myskin".
    path += reader.windows ? '\\' : '/';
    path += Path(reader, name);
    return path;
}

// Where one of the player's files is, for a game on the desktop: beside the game in its own
// folder, in the player's folder once installed.
std::string PlayersFile(const ReadmeReader& reader, std::string_view name) {
    // With playerFolder "%APPDATA%\Lapinor" on Windows, "system/hiscores.dat" comes out as
    // "%APPDATA%\Lapinor\system\hiscores.dat".
    if (reader.kind == Kind::installed) return InFolder(reader, reader.playerFolder, name);
    // The path is relative to the game's folder here. A browser's reader does not get this far:
    // the functions that name such files return their own sentence for it first.
    return Path(reader, name);
}

// A path in a sentence stands on a line of its own, however long it is.
std::string OnItsOwnLine(const std::string& path, std::string_view after = "") {
    // The break in front ends the sentence's line, so the text before must not end with one; the
    // break behind lets the following text start a line. `after` is the punctuation that belongs
    // to the sentence and sticks to the path: "." gives "\n  system/settings.dat.\n".
    return "\n  " + path + std::string(after) + "\n";
}

// In a raw literal the line breaks and backslashes are taken as written, and a closing bracket
// followed directly by a double quote would end it early. The letters outside ASCII sit in plain
// char literals, so the result is UTF-8 only if the compiler's execution character set is. The
// version is also written in kEnglishPlay and in the window caption in Shell.cpp. The last line
// has no break: RussianSettingsKept() brings it.
constexpr std::string_view kRussianPlay = R"(LAPINOR v.1.6b
==============

Змейка ползает по полю из 24 × 16 клеток. Под травой спрятана картинка.
Каждый съеденный кролик открывает клетку, на которой он сидел, делает
змейку на одно звено длиннее и, может быть, быстрее. Откройте картинку,
пока змейка не врезалась в край поля или в собственный хвост!

Клавиши
-------
  Стрелки        управление змейкой
  Держать стрелку  змейка спешит: шаги идут вдвое чаще
  P              пауза (Esc - продолжить)
  Esc            назад, главное меню
  Enter          подтвердить (OK, новая игра)
  F1             справка
  F2             настройки
  F5             скин вкл./выкл.
  Alt+F          счётчик кадров (FPS) вкл./выкл.
  F11, Alt+Enter во весь экран и обратно в окно
  Мышь           наведите на кнопку и щёлкните
  Tab, Shift+Tab  выбрать кнопку, флажок, ползунок или поле
  Пробел         нажать выбранное (в поле имени - пробел)
  + и -          сдвинуть выбранный ползунок громкости
  Геймпад        крестовина и левый стик - стрелки, A - Enter, B - Esc,
                 Start - P, Back - F1, плечевые кнопки - Shift+Tab и Tab

Цель игры
---------
На поле всегда пять кроликов. Ешьте их и открывайте картинку. Игра
выиграна, когда закрытыми остаются меньше семи клеток. Столкновение
с краем поля или с телом змейки заканчивает игру.

Бонусы
------
Время от времени на поле появляется цветной кролик. Он прыгает
и через семь секунд исчезает, если его не поймать.
  Синий (0_o)    укорачивает змейку до пяти звеньев
  Зелёный (T_T)  сбрасывает скорость до начальной
  Красный (>_<)  бессмертие примерно на 16 секунд: змейка проходит
                 сквозь себя, а стенка её только останавливает

Настройки (F2)
--------------
Музыка и звуки включаются флажками, их громкость задают ползунки.
Там же: счётчик FPS, скин и имя папки со скином. Кнопка "try"
загружает скин из набранной папки.)";

// Finishes the settings section that kRussianPlay leaves open. Its leading break only ends that
// block's last line, so the sentence stays in the same paragraph.
std::string RussianSettingsKept(const ReadmeReader& reader) {
    if (reader.kind == Kind::browser) {
        return "\nНастройки хранятся в браузере и сохраняются сразу, как только\n"
               "меняются.\n";
    }
    // No break after the last word, as OnItsOwnLine() starts with one.
    return "\nНастройки сохраняются при выходе в файл" +
           OnItsOwnLine(PlayersFile(reader, "system/settings.dat"), ".");
}

// Starts with a break, which leaves a blank line above the heading because the piece before ends
// with its own. It ends without one, for RussianHallOfFameKept() to go on from.
constexpr std::string_view kRussianHallOfFame = R"(
Доска почёта
------------
Десять лучших игр: у кого открыт больший процент картинки, тот выше;
при равном проценте выше тот, кто справился быстрее. Если результат
попал в десятку, игра спросит ваше имя.)";

// The same joint as in RussianSettingsKept(): a break in front to end the open line, and one at
// the end so that the next section can start with a blank line.
std::string RussianHallOfFameKept(const ReadmeReader& reader) {
    if (reader.kind == Kind::browser) return "\nТаблица хранится в браузере.\n";
    return "\nТаблица хранится в файле" +
           OnItsOwnLine(PlayersFile(reader, "system/hiscores.dat"), ".");
}

// Called for a game on the desktop only; Russian() gives a browser's reader kRussianPageLevels
// instead.
std::string RussianLevelFiles(const ReadmeReader& reader) {
    // An installed game has two levels folders, the game's own and the player's, so both are named
    // in full. Their length is not known here, so each gets a line of its own and the text around
    // them is broken by hand.
    if (reader.kind == Kind::installed) {
        return "Картинки уровней - это файлы lev01.res, lev02.res, ... lev10.res,\n"
               "lev11.res и так далее. Картинки самой игры лежат в папке" +
               OnItsOwnLine(InFolder(reader, reader.contentFolder, "levels"), ",") +
               "а ваши - в папке" +
               OnItsOwnLine(InFolder(reader, reader.playerFolder, "levels"), ",") +
               "которая просматривается первой. Каждый файл - это обычный JPEG\n"
               "размером 600 × 400 пикселей, только с расширением .res. В первой\n"
               "строке файла levnum.dat записано, сколько картинок в наборе.\n";
    }
    // One folder and one short relative path, which fits within the sentence. The text ends with a
    // break, so kRussianLevelCommands starts on a new line; the English pair is joined
    // differently.
    return "Картинки уровней лежат в папке levels: lev01.res, lev02.res, ...\n"
           "lev10.res, lev11.res и так далее. Каждый файл - это обычный JPEG\n"
           "размером 600 × 400 пикселей, только с расширением .res. В первой\n"
           "строке файла " +
           Path(reader, "levels/levnum.dat") + " записано, сколько картинок в наборе.\n";
}

// Continues the section begun by RussianLevelFiles(), so there is no blank line or heading in
// front. The 600 × 400 asked for here is the board of 24 × 16 cells at the 25-pixel pitch given in
// the skin section.
constexpr std::string_view kRussianLevelCommands = R"(Проще всего добавить свои фотографии командой

  lapinor --add-level море.jpg кот.png

Годится любая картинка JPEG или PNG не меньше 60 × 40 пикселей: она
будет повёрнута, как снимала камера, увеличена или уменьшена так, чтобы
закрыть всё поле, обрезана поровну с лишних сторон и сохранена под
следующим номером, а число в levnum.dat вырастет. Команда
lapinor --list-levels показывает все уровни, lapinor --remove-level 13
убирает тринадцатый (следующие сдвигаются на номер вниз). Можно и
вручную: сохраните картинку как JPEG 600 × 400 под следующим номером
(например lev13.res) и увеличьте число в levnum.dat.
)";

// Replaces the file and command sections for a browser's reader. The button names quoted here are
// meant to match the ones on the screen, so a renamed button needs its name changed here too.
constexpr std::string_view kRussianTouch = R"(
На телефоне и планшете
----------------------
Змейку поворачивает взмах пальцем по экрану в ту сторону, куда ей
ползти; пока палец не отпущен, змейка спешит, как с зажатой стрелкой.
Касание нажимает то, что нажал бы щелчок мышью. Кнопки под полем или
сбоку от него заменяют клавиши: "Назад" (Esc), "Пауза" (P), "Справка"
(F1); "Стрелки" показывают стрелки на экране для тех, кому удобнее
нажимать. Имя набирается на клавиатуре телефона: она открывается сама.
Там же кнопки "+ Своя картинка" и "Уровни".
)";

// The browser's counterpart of kRussianLevelCommands: the limits and the way a picture is fitted
// are described in both, so a change to one usually belongs in the other.
constexpr std::string_view kRussianPageLevels = R"(
Свои картинки
-------------
Свои фотографии тоже можно сделать уровнями: нажмите "+ Своя картинка"
в правом верхнем углу страницы или перетащите картинки на страницу.
Годится любая картинка JPEG или PNG не меньше 60 × 40 пикселей: она
будет повёрнута, как снимала камера, увеличена или уменьшена так, чтобы
закрыть всё поле, обрезана поровну с лишних сторон и станет следующим
уровнем. Кнопка "Уровни" показывает все уровни; добавленные вами
там же можно и убрать.
)";

// The example is given in the player's folder, not the game's own, because that is where
// RussianInstalledGame() tells players to put their skins.
std::string RussianSkinFolder(const ReadmeReader& reader) {
    if (reader.kind == Kind::installed) {
        return "Скин - это папка в папке skins, например" +
               OnItsOwnLine(InFolder(reader, reader.playerFolder, "skins/myskin"), ".");
    }
    return "Скин - это папка в папке skins, например " + Path(reader, "skins/myskin") + ".\n";
}

// No break at the start: it goes on with the paragraph that RussianSkinFolder() opened. The 24
// pictures are 4 heads, 4 bodies, 4 tails, 8 bends and 4 rabbits, so the count changes with the
// list. The least size of the grass follows from the 25-pixel pitch and the one pixel of overlap:
// 24 × 25 + 1 = 601 and 16 × 25 + 1 = 401.
constexpr std::string_view kRussianSkinFiles =
    R"(В ней должны лежать grass.jpg (трава, не меньше 601 × 401 пикселя)
и 24 картинки BMP по 26 × 26 пикселей:
  head_u, head_r, head_d, head_l       голова (куда смотрит)
  body_u, body_r, body_d, body_l       прямое звено
  tail_u, tail_r, tail_d, tail_l       хвост (где следующее звено)
  bend_d2l, bend_d2r, bend_u2l, bend_u2r,
  bend_r2u, bend_l2u, bend_r2d, bend_l2d   изгибы: "r2u" - двигалась
                                       вправо, повернула вверх
  rabbit_white                         обычный кролик
  rabbit_red, rabbit_green, rabbit_blue  бонусы
(у всех имён расширение .bmp). Цвет R=0, G=255, B=128 прозрачен:
сквозь него видно поле. Белые пиксели травы тоже прозрачны.
Картинки рисуются с шагом 25 пикселей, соседние клетки перекрываются
на один пиксель. Картинки больше 512 × 512 пикселей и трава больше
4096 × 4096 (или больше 16 миллионов пикселей) не читаются, и скин
тогда не включается. Наберите имя папки в настройках и нажмите "try".
)";

// Also called for a game in its own folder, which is told where an installed one would keep its
// files. There are three wordings: installed on either system, then not installed on Windows, then
// not installed elsewhere.
std::string RussianInstalledGame(const ReadmeReader& reader) {
    // The row of dashes is as long as the heading in letters, 18 here, not in bytes: a Cyrillic
    // letter takes two in UTF-8.
    std::string text = "\nУстановленная игра\n------------------\n";
    if (reader.kind == Kind::installed) {
        // The folders come from the reader, so one text does for both systems, and levnum.dat goes
        // through Path() for its slash. Only the closing sentence depends on the system; its
        // choice stands in brackets because + binds tighter than ?: and would otherwise take the
        // whole sum as the condition.
        return text + "Эта игра установлена: свои картинки, скин и звуки она берёт из папки" +
               OnItsOwnLine(reader.contentFolder, ",") +
               "а настройки, доску почёта и ваши картинки и скины хранит в папке" +
               OnItsOwnLine(reader.playerFolder, ".") +
               "Свои картинки кладите туда в папку levels, скины - в папку skins:\n"
               "каждый файл сначала ищется там. Файл " +
               Path(reader, "levels/levnum.dat") + " там считает\nи картинки самой игры. " +
               (reader.windows ? "Распакованная из zip-архива в папку, куда можно\n"
                                 "писать, игра хранит все свои файлы в этой папке.\n"
                               : "Запущенная из папки, где есть папка levels,\n"
                                 "игра хранит все свои файлы в этой папке.\n");
    }
    // The reader's folders are not used from here on, since the text is about an installation this
    // reader does not have; the usual places are written out. These are ordinary literals, so a
    // backslash is doubled to print once.
    if (reader.windows) {
        return text +
               "Распакованная из zip-архива в папку, куда можно писать, игра хранит\n"
               "настройки, доску почёта и ваши картинки и скины рядом с собой, в\n"
               "своих папках. Установленная программой установки (или когда в её\n"
               "папку писать нельзя), она хранит их в %APPDATA%\\Lapinor. Свои\n"
               "картинки кладите туда в папку levels, скины - в папку skins: каждый\n"
               "файл сначала ищется там. Файл levels\\levnum.dat там считает и\n"
               "картинки самой игры.\n";
    }
    // ~/.local/share is what the XDG rules fall back on when $XDG_DATA_HOME is not set, hence the
    // two spellings of one place.
    return text +
           "Игра, запущенная из папки, где есть папка levels, хранит все свои\n"
           "файлы в этой папке. Установленная игра (например, из пакета) берёт\n"
           "свои картинки, скин и звуки из /usr/share/lapinor, а настройки,\n"
           "доску почёта и ваши картинки и скины хранит в ~/.local/share/lapinor\n"
           "(или $XDG_DATA_HOME/lapinor). Свои картинки кладите туда в папку\n"
           "levels, скины - в папку skins: каждый файл сначала ищется там. Файл\n"
           "levels/levnum.dat там считает и картинки самой игры.\n";
}

// Shown to every kind of reader. Its final break ends the Russian half.
constexpr std::string_view kRussianCredits = R"(
Все картинки, скин, музыку и звуки этой игры нарисовал и сочинил
генератор команды Lapinor (папка tools).
)";

// The order of the pieces matters: the two "Kept" functions finish a sentence block left without a
// line break, so each has to come straight after its own block.
std::string Russian(const ReadmeReader& reader) {
    std::string text(kRussianPlay);
    text += RussianSettingsKept(reader);
    text += kRussianHallOfFame;
    text += RussianHallOfFameKept(reader);
    // A browser's reader has no folders or command line to be told about. No path is written for
    // that kind, so `windows` and both folders have no effect on its text.
    if (reader.kind == Kind::browser) {
        text += kRussianTouch;
        text += kRussianPageLevels;
    } else {
        // The leading break gives the blank line above the heading, as the table's sentence
        // already ended its line.
        text += "\nСвои картинки\n-------------\n";
        text += RussianLevelFiles(reader);
        text += kRussianLevelCommands;
        text += "\nСвои скины\n----------\n";
        text += RussianSkinFolder(reader);
        text += kRussianSkinFiles;
        // Comes after the levels and skins sections because it refers to both folders by name.
        text += RussianInstalledGame(reader);
    }
    text += kRussianCredits;
    return text;
}

// Holds the title and keys only, where kRussianPlay runs on to the settings: EnglishLanguage() has
// to fit in between. Unlike the Russian block it ends with a break, so the next piece's leading
// break makes a blank line. A key changed here has to be changed in kRussianPlay too.
constexpr std::string_view kEnglishPlay = R"(LAPINOR v.1.6b
==============

A snake crawls over a board of 24 × 16 cells. A picture is hidden under
the grass. Every rabbit the snake eats uncovers the cell it sat on,
makes the snake one segment longer and maybe faster. Uncover the
picture before the snake runs into the edge of the board or into its
own body!

Keys
----
  Arrows         steer the snake
  Hold an arrow  the snake hurries: steps come twice as often
  P              pause (Esc continues)
  Esc            back, main menu
  Enter          confirm (OK, new game)
  F1             help
  F2             settings
  F5             skin on/off
  Alt+F          frame counter (FPS) on/off
  F11, Alt+Enter whole screen and back to the window
  Mouse          point at a button and click
  Tab, Shift+Tab  pick a button, box, slider or field
  Space          press what is picked (a space in the name field)
  + and -        move the picked volume slider
  Gamepad        d-pad and left stick are the arrows, A is Enter, B Esc,
                 Start P, Back F1, the shoulder buttons Shift+Tab and Tab
)";

// A paragraph only the English half has. The two kinds differ in more than wording: on the desktop
// a language that is not set also gives Russian screens, and the browser's sentence makes no such
// exception.
std::string EnglishLanguage(const ReadmeReader& reader) {
    if (reader.kind == Kind::browser) {
        return "\nThe screens are in English unless the browser's language is Russian.\n";
    }
    return "\nThe screens are in English unless the system's language is Russian\n(or not "
           "set).\n";
}

// The rest of what kRussianPlay says, number for number. The board has 24 × 16 = 384 cells, so
// "fewer than seven" covered means that the win comes with the 378th uncovered. Ends without a
// break, for EnglishSettingsKept() to add.
constexpr std::string_view kEnglishRules = R"(
Goal
----
There are always five rabbits on the board. Eat them to uncover the
picture. You win when fewer than seven covered cells remain. Running
into the edge or into the snake's own body ends the game.

Bonuses
-------
Now and then a coloured rabbit appears. It hops about and vanishes
after seven seconds unless you catch it.
  Blue (0_o)     shortens the snake to five segments
  Green (T_T)    resets the speed to the starting speed
  Red (>_<)      immortality for about 16 seconds: the snake passes
                 through itself, and a wall only stops it

Settings (F2)
-------------
Check boxes switch music and sounds on and off; sliders set their
volume. Also there: the FPS counter, the skin and the skin folder name.
The "try" button loads the skin from the folder typed.)";

std::string EnglishSettingsKept(const ReadmeReader& reader) {
    if (reader.kind == Kind::browser) {
        return "\nSettings are kept in the browser and saved as soon as they change.\n";
    }
    // For a game in its own folder on Windows this reads "Settings are saved on exit to", then
    // "system\settings.dat." on the next line, indented by two spaces.
    return "\nSettings are saved on exit to" +
           OnItsOwnLine(PlayersFile(reader, "system/settings.dat"), ".");
}

constexpr std::string_view kEnglishHallOfFame = R"(
Hall of fame
------------
The ten best games: a larger share of the picture uncovered ranks
higher; at an equal share the faster game ranks higher. When a result
makes the top ten the game asks for your name.)";

// Has to follow kEnglishHallOfFame directly, whose last line it ends with its leading break.
std::string EnglishHallOfFameKept(const ReadmeReader& reader) {
    if (reader.kind == Kind::browser) return "\nThe table is kept in the browser.\n";
    return "\nThe table is kept in" + OnItsOwnLine(PlayersFile(reader, "system/hiscores.dat"), ".");
}

// Neither wording ends with a line break, unlike the Russian ones: kEnglishLevelCommands carries
// on in the same line.
std::string EnglishLevelFiles(const ReadmeReader& reader) {
    if (reader.kind == Kind::installed) {
        return "The level pictures are lev01.res, lev02.res, ... lev10.res, lev11.res\n"
               "and so on. The game's own are in the folder" +
               OnItsOwnLine(InFolder(reader, reader.contentFolder, "levels"), ",") +
               "and yours in" + OnItsOwnLine(InFolder(reader, reader.playerFolder, "levels"), ",") +
               "which is looked in first. Each file is a plain JPEG of 600 × 400\n"
               "pixels with the extension .res. The first line of levnum.dat holds\n"
               "how many pictures there are.";
    }
    // The break comes right after the path, so the line keeps a sensible length with either slash.
    return "The level pictures are in the folder levels: lev01.res, lev02.res, ...\n"
           "lev10.res, lev11.res and so on. Each file is a plain JPEG of 600 × 400\n"
           "pixels with the extension .res. The first line of " +
           Path(reader, "levels/levnum.dat") + "\nholds how many pictures there are.";
}

// The space at the start is needed: it parts this sentence from the "there are." that
// EnglishLevelFiles() ends with. Without it the two would run together.
constexpr std::string_view kEnglishLevelCommands = R"( The easiest way to add your own
photos is the command

  lapinor --add-level sea.jpg cat.png

Any JPEG or PNG picture of at least 60 × 40 pixels will do: it is
turned upright as the camera says, scaled to cover the whole board,
cut evenly on the sides that stick out and saved under the next
number, and the number in levnum.dat goes up. lapinor --list-levels
shows every level, lapinor --remove-level 13 removes the thirteenth
(the ones after it move down a number). By hand: save the picture as a
600 × 400 JPEG under the next number (lev13.res, say) and raise the
number in levnum.dat.
)";

// Says the same as kRussianTouch, with the button names as the English screens are meant to show
// them.
constexpr std::string_view kEnglishTouch = R"(
On a phone or a tablet
----------------------
A swipe across the screen turns the snake the way it points; while the
finger stays down the snake hurries, as with an arrow key held. A tap
presses what a click would. The buttons below the board, or beside it,
stand for keys: "Back" (Esc), "Pause" (P), "Help" (F1); "Arrows" shows
arrows on the screen for those who would rather press. The name is
typed on the phone's own keyboard, which opens by itself. The buttons
"+ Your picture" and "Levels" are there too.
)";

constexpr std::string_view kEnglishPageLevels = R"(
Your own pictures
-----------------
Your own photos can be levels too: press "+ Your picture" in the top
right corner of the page, or drop pictures onto the page. Any JPEG or
PNG picture of at least 60 × 40 pixels will do: it is turned upright
as the camera says, scaled to cover the whole board, cut evenly on the
sides that stick out and made the next level. The "Levels" button
lists every level, and the ones you added can be removed there.
)";

// As in Russian, the full path stands on its own line for an installed game, and the short
// relative one stays in the sentence.
std::string EnglishSkinFolder(const ReadmeReader& reader) {
    if (reader.kind == Kind::installed) {
        return "A skin is a folder inside skins, for example" +
               OnItsOwnLine(InFolder(reader, reader.playerFolder, "skins/myskin"), ".");
    }
    return "A skin is a folder inside skins, for example " + Path(reader, "skins/myskin") + ".\n";
}

// Carries the same file names, sizes and limits as kRussianSkinFiles. The names are what a skin's
// author types, so they stay the same in both languages.
constexpr std::string_view kEnglishSkinFiles =
    R"(It holds grass.jpg (the grass, at least 601 × 401 pixels) and 24 BMP
pictures of 26 × 26 pixels:
  head_u, head_r, head_d, head_l       head (the way it looks)
  body_u, body_r, body_d, body_l       straight piece
  tail_u, tail_r, tail_d, tail_l       tail (where the next segment is)
  bend_d2l, bend_d2r, bend_u2l, bend_u2r,
  bend_r2u, bend_l2u, bend_r2d, bend_l2d   bends: "r2u" came moving
                                       right and turned up
  rabbit_white                         the ordinary rabbit
  rabbit_red, rabbit_green, rabbit_blue  the bonuses
(every name ends in .bmp). The colour R=0, G=255, B=128 is see-through:
the board shows through it. White grass pixels are see-through too.
Tiles are drawn at a 25-pixel pitch; neighbouring cells overlap by one
pixel. Pictures over 512 × 512 pixels, and grass over 4096 × 4096 (or
over 16 million pixels), are not read, and the skin is then not used.
Type the folder name in the settings and press "try".
)";

// Makes the same three choices as RussianInstalledGame(), in the same order; a folder rule changed
// in one branch has to be changed in its twin.
std::string EnglishInstalledGame(const ReadmeReader& reader) {
    std::string text = "\nThe installed game\n------------------\n";
    if (reader.kind == Kind::installed) {
        // The content folder is followed by no punctuation, as the English sentence runs on with
        // "and keeps"; the Russian one needs a comma there. The two closing sentences are broken
        // at different words because they share a line with the text before them.
        return text + "This game is installed: it takes its pictures, skin and sounds from" +
               OnItsOwnLine(reader.contentFolder) +
               "and keeps the settings, the hall of fame and your own pictures and\nskins in" +
               OnItsOwnLine(reader.playerFolder, ".") +
               "Put your pictures into the folder levels there and your skins into\n"
               "skins: every file is looked for there first. A " +
               Path(reader, "levels/levnum.dat") + "\nthere counts the game's own pictures too. " +
               (reader.windows ? "Unpacked from its zip into a folder\nit can write to, "
                                 "the game keeps all its files in that folder.\n"
                               : "Started from a folder that\nholds a folder levels, the "
                                 "game keeps all its files in that folder.\n");
    }
    if (reader.windows) {
        return text +
               "Unpacked from its zip into a folder it can write to, the game keeps\n"
               "the settings, the hall of fame and your own pictures and skins\n"
               "beside itself, in its own folders. Installed by its setup (or when\n"
               "its folder cannot be written to), it keeps them in\n"
               "%APPDATA%\\Lapinor. Put your pictures into the folder levels there\n"
               "and your skins into skins: every file is looked for there first. A\n"
               "levels\\levnum.dat there counts the game's own pictures too.\n";
    }
    // Also the wording for any desktop system that is not Windows, so the Linux places are named
    // outright.
    return text +
           "Started from a folder that holds a folder levels, the game keeps all\n"
           "its files in that folder. An installed game (from a package, say)\n"
           "takes its pictures, skin and sounds from /usr/share/lapinor and keeps\n"
           "the settings, the hall of fame and your own pictures and skins in\n"
           "~/.local/share/lapinor (or $XDG_DATA_HOME/lapinor). Put your pictures\n"
           "into the folder levels there and your skins into skins: every file is\n"
           "looked for there first. A levels/levnum.dat there counts the game's\n"
           "own pictures too.\n";
}

constexpr std::string_view kEnglishCredits = R"(
Every picture, the skin, the music and the sounds of this game were
drawn and composed by the Lapinor team's generator (folder tools).
)";

// Follows Russian() piece by piece, with the language paragraph added between the keys and the
// rules. A section added to one half needs its counterpart here.
std::string English(const ReadmeReader& reader) {
    std::string text(kEnglishPlay);
    text += EnglishLanguage(reader);
    text += kEnglishRules;
    text += EnglishSettingsKept(reader);
    text += kEnglishHallOfFame;
    text += EnglishHallOfFameKept(reader);
    // Tests only for the browser: both desktop kinds take the other branch, and the functions
    // called there tell them apart.
    if (reader.kind == Kind::browser) {
        text += kEnglishTouch;
        text += kEnglishPageLevels;
    } else {
        text += "\nYour own pictures\n-----------------\n";
        text += EnglishLevelFiles(reader);
        text += kEnglishLevelCommands;
        text += "\nYour own skins\n--------------\n";
        text += EnglishSkinFolder(reader);
        text += kEnglishSkinFiles;
        text += EnglishInstalledGame(reader);
    }
    text += kEnglishCredits;
    return text;
}

}  // namespace

std::string ReadmeText(const ReadmeReader& reader) {
    // The Russian half ends with a break of its own, so the two added here leave two blank lines
    // before the English title.
    return Russian(reader) + "\n\n" + English(reader);
}

}  // namespace lapinor
