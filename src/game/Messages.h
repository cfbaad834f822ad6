#pragma once

// What the rules write on the message and the question screens, in the game's own Windows-1251
// words (the comment above each gives its reading). The screens show them in the player's
// language: ui/Texts.h pairs each with its English.

namespace lapinor::messages {

// Начать новую игру?
inline constexpr const char* kNewGameQuestion =
    "\xCD\xE0\xF7\xE0\xF2\xFC \xED\xEE\xE2\xF3\xFE \xE8\xE3\xF0\xF3?";
// Поздравляю! Вы победили! ^_^
inline constexpr const char* kWon =
    "\xCF\xEE\xE7\xE4\xF0\xE0\xE2\xEB\xFF\xFE! \xC2\xFB \xEF\xEE\xE1\xE5\xE4\xE8\xEB\xE8! ^_^";
// Стенка- это больно!  X_x
inline constexpr const char* kWall =
    "\xD1\xF2\xE5\xED\xEA\xE0- \xFD\xF2\xEE \xE1\xEE\xEB\xFC\xED\xEE!  X_x";
// Змея съела сама себя!  0_o
inline constexpr const char* kAteItself =
    "\xC7\xEC\xE5\xFF \xF1\xFA\xE5\xEB\xE0 \xF1\xE0\xEC\xE0 \xF1\xE5\xE1\xFF!  0_o";
// Баг с кроликами НЕ исправлен!
inline constexpr const char* kRabbitBug1 =
    "\xC1\xE0\xE3 \xF1 \xEA\xF0\xEE\xEB\xE8\xEA\xE0\xEC\xE8 \xCD\xC5 "
    "\xE8\xF1\xEF\xF0\xE0\xE2\xEB\xE5\xED!";
// Сообщите мне об этом, плиз!
inline constexpr const char* kRabbitBug2 =
    "\xD1\xEE\xEE\xE1\xF9\xE8\xF2\xE5 \xEC\xED\xE5 \xEE\xE1 \xFD\xF2\xEE\xEC, \xEF\xEB\xE8\xE7!";

}  // namespace lapinor::messages
