#pragma once

namespace lapinor {

class Application;

// Start-up steps 1 to 6: random generator, images, data files, skin, then the window.
void StartUp(Application& app);
// Runs once when the window is created: size, caption, board, first screen, music.
void FormCreate(Application& app);
// After the event loop: the hall of fame, then the settings, then the window for the next run.
void ShutDown(Application& app);

// A result entered or a setting changed goes to its file at once: a game that ends without a word
// (its terminal closed, its display gone, the machine switched off) keeps them all the same.
// Settings changed again soon after are written when the settings' timer next ticks.
void SaveWhatChanged(Application& app);
void SaveChangedSettings(Application& app);
inline constexpr int kSettingsSavePeriod = 500;  // ms

// The display went away under the game: what it has not written yet is written before it ends.
void SaveBeforeLosingTheDisplay(Application& app);

void CursorBlinkTimerTimer(Application& app);
void ApplicationEvents1Minimize(Application& app);
void ApplicationEvents1Restore(Application& app);
void ApplicationEvents1Activate(Application& app);
void ApplicationEvents1Deactivate(Application& app);

}  // namespace lapinor
