#pragma once

#include <cstdint>

#include "platform/GameFolders.h"

namespace lapinor {

// The page's own levels: its "+ Your picture" button, a picture dropped on it and its list of
// levels ask the game what the level commands do on the desktop. The page only queues what the
// player asked; the game answers between two frames, where it may wait for the browser to decode
// a picture (a wait cannot start while the game is already waiting for the browser). A change
// counts from the next new game, which draws from
// `levelCount`. True when there was a request to answer.
bool AnswerLevelRequests(const platform::GameFolders& folders, std::int32_t& levelCount);

}  // namespace lapinor
