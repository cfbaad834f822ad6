#pragma once

namespace lapinor {

class Application;

// Start-up steps 1 to 6: random generator, images, data files, skin, then the window.
void StartUp(Application& app);
// Runs once when the window is created: size, caption, board, first screen, music.
void FormCreate(Application& app);
// After the event loop: the hall of fame, then the settings, then the window for the next run.
void ShutDown(Application& app);

void CursorBlinkTimerTimer(Application& app);
void ApplicationEvents1Minimize(Application& app);
void ApplicationEvents1Restore(Application& app);
void ApplicationEvents1Activate(Application& app);
void ApplicationEvents1Deactivate(Application& app);

}  // namespace lapinor
