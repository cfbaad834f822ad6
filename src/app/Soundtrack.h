#pragma once

#include <string>

#include "game/Game.h"

namespace lapinor {

class Application;

// The sound as the screens and the rules call for it, under the player's switches and volumes.

// Plays an effect on a channel while effects are switched on.
void PlayEffect(Application& app, EffectChannel channel, const std::string& path);
// Chooses the music for the current screen and state; called every 400 ms and on every switch.
void UpdateMusic(Application& app);
// Brings a volume setting within 0 to 1000 and gives it to its players.
void ApplyMusicVolume(Application& app);
void ApplySoundVolume(Application& app);

}  // namespace lapinor
