#pragma once

namespace lapinor {

class Application;

void OpenMusic(Application& app);
void StopMusic(Application& app);
// Chooses the music for the current screen and state; called every 400 ms and on every switch.
void UpdateMusic(Application& app);
void ApplyMusicVolume(Application& app);
void ApplySoundVolume(Application& app);

}  // namespace lapinor
