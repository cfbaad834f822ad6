#pragma once

#include <cstdint>

#include "platform/GameFolders.h"
#include "sound/Sound.h"

namespace lapinor {

// What the music does: the game's track sounds (the immortality's during a spell), the menu's
// does, or both wait where they are.
enum class Tune : std::uint8_t { game, menu, none };

// Opens every track that is there; the music counts as loaded only when all three are.
void OpenMusic(Sound& sound, const platform::GameFolders& folders);
// Sends the game's and the menu's tracks back to their start, silent.
void StopMusic(Sound& sound);
// Plays, resumes or pauses each track as `tune` asks; a track at its end starts again.
void FollowMusic(Sound& sound, Tune tune, bool immortal);
// Sets the three tracks' volume, 0 to 1000.
void SetMusicVolume(Sound& sound, std::int32_t volume);

}  // namespace lapinor
