#pragma once

#include "Score.h"

namespace lapinor::content {

// The three loops the game plays: menus, a game, and the immortality spell.
Piece MenuMusic();
Piece GameMusic();
Piece RageMusic();

}  // namespace lapinor::content
