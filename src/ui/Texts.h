#pragma once

#include <cstdint>
#include <string_view>

#include "game/Messages.h"

// Every text the game shows, in both its languages side by side. The Russian ones are the game's
// own Windows-1251 bytes, exactly as Russian players have always seen them (the comment above
// each row gives its reading); the English ones are for everyone else and fit the same places.
// Their dashes are real ones, Windows-1251's em dash "\x97", which the fonts and the browser's
// glyph atlas hold like every other character of the code page.

namespace lapinor::ui {

enum class Language : std::uint8_t { russian, english };

struct Phrase {
    const char* russian;
    const char* english;
    constexpr const char* In(Language language) const {
        return language == Language::english ? english : russian;
    }
};

namespace texts {

// Main menu: В игру, Новая игра, Настройки, Справка, Доска почёта, Выход, Главное меню
constexpr Phrase resume{"\xC2 \xE8\xE3\xF0\xF3", "Resume"};
constexpr Phrase newGame{"\xCD\xEE\xE2\xE0\xFF \xE8\xE3\xF0\xE0", "New game"};
constexpr Phrase settings{"\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8", "Settings"};
constexpr Phrase help{"\xD1\xEF\xF0\xE0\xE2\xEA\xE0", "Help"};
constexpr Phrase hallOfFame{"\xC4\xEE\xF1\xEA\xE0 \xEF\xEE\xF7\xB8\xF2\xE0", "Hall of fame"};
constexpr Phrase exit{"\xC2\xFB\xF5\xEE\xE4", "Exit"};
constexpr Phrase mainMenu{"\xC3\xEB\xE0\xE2\xED\xEE\xE5 \xEC\xE5\xED\xFE", "Main menu"};
constexpr Phrase ok{"OK", "OK"};

// [Пауза - нажмите Esc]
constexpr Phrase paused{"[\xCF\xE0\xF3\xE7\xE0 - \xED\xE0\xE6\xEC\xE8\xF2\xE5 Esc]",
                        "[Paused \x97 press Esc]"};

// Help: Readme, В меню
constexpr Phrase readme{"Readme", "Readme"};
constexpr Phrase toMenu{"\xC2 \xEC\xE5\xED\xFE", "Menu"};

// Settings: Музыка, Звуки, Использовать скин, Счётчик FPS, Имя папки со скином:
constexpr Phrase music{"\xCC\xF3\xE7\xFB\xEA\xE0", "Music"};
constexpr Phrase sounds{"\xC7\xE2\xF3\xEA\xE8", "Sounds"};
constexpr Phrase useSkin{"\xC8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xFC \xF1\xEA\xE8\xED",
                         "Use skin"};
constexpr Phrase fpsCounter{"\xD1\xF7\xB8\xF2\xF7\xE8\xEA FPS", "FPS counter"};
constexpr Phrase skinFolder{"\xC8\xEC\xFF \xEF\xE0\xEF\xEA\xE8 \xF1\xEE \xF1\xEA\xE8\xED\xEE\xEC:",
                            "Skin folder name:"};
constexpr Phrase trySkin{"try", "Try"};

// Name entry: Ваше имя:, and "Открыто 57% картинки", "За 1:5 минут" around the numbers. In
// English the time reads as the hall of fame writes it: "in 1:05".
constexpr Phrase yourName{"\xC2\xE0\xF8\xE5 \xE8\xEC\xFF:", "Your name:"};
constexpr Phrase uncoveredBefore{"\xCE\xF2\xEA\xF0\xFB\xF2\xEE ", "You uncovered "};
constexpr Phrase uncoveredAfter{"% \xEA\xE0\xF0\xF2\xE8\xED\xEA\xE8", "% of the picture"};
constexpr Phrase timeBefore{"\xC7\xE0 ", "in "};
constexpr Phrase timeAfter{" \xEC\xE8\xED\xF3\xF2", ""};

// Hall of fame: Имя игрока, Раскрыто, Время
constexpr Phrase playerHeader{"\xC8\xEC\xFF \xE8\xE3\xF0\xEE\xEA\xE0", "Player"};
constexpr Phrase uncoveredHeader{"\xD0\xE0\xF1\xEA\xF0\xFB\xF2\xEE", "Uncovered"};
constexpr Phrase timeHeader{"\xC2\xF0\xE5\xEC\xFF", "Time"};

// The ends of a game and the question after them, as the rules write them (game/Messages.h).
constexpr Phrase newGameQuestion{messages::kNewGameQuestion, "Start a new game?"};
constexpr Phrase won{messages::kWon, "Congratulations! You won! ^_^"};
constexpr Phrase wall{messages::kWall, "The wall \x97 that hurts! X_x"};
constexpr Phrase ateItself{messages::kAteItself, "The snake ate itself! 0_o"};
constexpr Phrase rabbitBug1{messages::kRabbitBug1, "The rabbit bug is NOT fixed!"};
constexpr Phrase rabbitBug2{messages::kRabbitBug2, "Please tell us about it!"};

// The help screen's lines.
// Lapinor, 2026 год
constexpr Phrase credit1{"Lapinor, 2026 \xE3\xEE\xE4", "Lapinor, 2026"};
// Сделала команда Lapinor
constexpr Phrase credit2{"\xD1\xE4\xE5\xEB\xE0\xEB\xE0 \xEA\xEE\xEC\xE0\xED\xE4\xE0 Lapinor",
                         "Made by the Lapinor team"};
// Змейка ест кроликов и открывает картинку
constexpr Phrase credit3{
    "\xC7\xEC\xE5\xE9\xEA\xE0 \xE5\xF1\xF2 \xEA\xF0\xEE\xEB\xE8\xEA\xEE\xE2 \xE8 "
    "\xEE\xF2\xEA\xF0\xFB\xE2\xE0\xE5\xF2 \xEA\xE0\xF0\xF2\xE8\xED\xEA\xF3",
    "A snake eats rabbits and uncovers a picture"};
// Скины и звуки создал генератор команды Lapinor
constexpr Phrase credit4{
    "\xD1\xEA\xE8\xED\xFB \xE8 \xE7\xE2\xF3\xEA\xE8 \xF1\xEE\xE7\xE4\xE0\xEB "
    "\xE3\xE5\xED\xE5\xF0\xE0\xF2\xEE\xF0 \xEA\xEE\xEC\xE0\xED\xE4\xFB Lapinor",
    "Skins and sounds by the Lapinor team's generator"};
// ========Клавиши=======
constexpr Phrase keysHeading{"========\xCA\xEB\xE0\xE2\xE8\xF8\xE8=======",
                             "==========Keys=========="};
// стрелочки- управление змеюкой
constexpr Phrase keysArrows{
    "\xF1\xF2\xF0\xE5\xEB\xEE\xF7\xEA\xE8- \xF3\xEF\xF0\xE0\xE2\xEB\xE5\xED\xE8\xE5 "
    "\xE7\xEC\xE5\xFE\xEA\xEE\xE9",
    "Arrows \x97 steer the snake"};
// esc- меню, f1-справка, p-пауза
constexpr Phrase keysOthers{
    "esc- \xEC\xE5\xED\xFE, f1-\xF1\xEF\xF0\xE0\xE2\xEA\xE0, p-\xEF\xE0\xF3\xE7\xE0",
    "Esc \x97 menu, F1 \x97 help, P \x97 pause"};
// ======Смысл игры======
constexpr Phrase aimHeading{"======\xD1\xEC\xFB\xF1\xEB \xE8\xE3\xF0\xFB======",
                            "=====Aim of the game====="};
// Нужно поедать кроликов (^_^),
constexpr Phrase aim1{
    "\xCD\xF3\xE6\xED\xEE \xEF\xEE\xE5\xE4\xE0\xF2\xFC \xEA\xF0\xEE\xEB\xE8\xEA\xEE\xE2 "
    "(^_^),",
    "Eat the rabbits (^_^),"};
// раскрывая тем самым картинку
constexpr Phrase aim2{
    "\xF0\xE0\xF1\xEA\xF0\xFB\xE2\xE0\xFF \xF2\xE5\xEC \xF1\xE0\xEC\xFB\xEC "
    "\xEA\xE0\xF0\xF2\xE8\xED\xEA\xF3",
    "uncovering the picture as you go"};
// ========Бонусы========
constexpr Phrase bonusHeading{"========\xC1\xEE\xED\xF3\xF1\xFB========",
                              "========Bonuses========"};
// (0_o) - уменьшает длинну змеи   ("длинну" is the game's own spelling)
constexpr Phrase bonusShorten{
    "(0_o) - \xF3\xEC\xE5\xED\xFC\xF8\xE0\xE5\xF2 \xE4\xEB\xE8\xED\xED\xF3 \xE7\xEC\xE5\xE8",
    "(0_o) \x97 shortens the snake"};
// (T_T) - сбрасывает скорость
constexpr Phrase bonusSlow{
    "(T_T) - \xF1\xE1\xF0\xE0\xF1\xFB\xE2\xE0\xE5\xF2 \xF1\xEA\xEE\xF0\xEE\xF1\xF2\xFC",
    "(T_T) \x97 resets the speed"};
// (>_<) - режим бессмертия
constexpr Phrase bonusImmortal{
    "(>_<) - \xF0\xE5\xE6\xE8\xEC \xE1\xE5\xF1\xF1\xEC\xE5\xF0\xF2\xE8\xFF",
    "(>_<) \x97 immortal for a while"};
// "      У Д А Ч И   ! ! !"
constexpr Phrase goodLuck{"      \xD3 \xC4 \xC0 \xD7 \xC8   ! ! !", "      G O O D   L U C K !"};

}  // namespace texts

// Every phrase above: the messages the game leaves in its state are looked up here to be shown
// in English, and every English text is checked against its place.
constexpr const Phrase* kAllPhrases[] = {
    &texts::resume,
    &texts::newGame,
    &texts::settings,
    &texts::help,
    &texts::hallOfFame,
    &texts::exit,
    &texts::mainMenu,
    &texts::ok,
    &texts::paused,
    &texts::readme,
    &texts::toMenu,
    &texts::music,
    &texts::sounds,
    &texts::useSkin,
    &texts::fpsCounter,
    &texts::skinFolder,
    &texts::trySkin,
    &texts::yourName,
    &texts::uncoveredBefore,
    &texts::uncoveredAfter,
    &texts::timeBefore,
    &texts::timeAfter,
    &texts::playerHeader,
    &texts::uncoveredHeader,
    &texts::timeHeader,
    &texts::newGameQuestion,
    &texts::won,
    &texts::wall,
    &texts::ateItself,
    &texts::rabbitBug1,
    &texts::rabbitBug2,
    &texts::credit1,
    &texts::credit2,
    &texts::credit3,
    &texts::credit4,
    &texts::keysHeading,
    &texts::keysArrows,
    &texts::keysOthers,
    &texts::aimHeading,
    &texts::aim1,
    &texts::aim2,
    &texts::bonusHeading,
    &texts::bonusShorten,
    &texts::bonusSlow,
    &texts::bonusImmortal,
    &texts::goodLuck,
};

// How a text the game keeps in Russian (a message line) reads in `language`: its English when the
// table holds it, itself otherwise.
std::string_view Translated(std::string_view russian, Language language);

}  // namespace lapinor::ui
