#pragma once

namespace lapinor {

class Application;

// Start-up steps 1 to 6: random generator, images, data files, skin, then the window; all that
// the first frame shows.
void StartUp(Application& app);
// Runs once when the window is created: size, caption, board, first screen.
void SetUpWindow(Application& app);
// The music's tracks, opened once the first frame is up: the player does not wait for their files
// to see the game, and no track plays before the music first follows the screen.
void OpenMusicTracks(Application& app);

// Loads the skin named on the settings screen and switches to it, or falls back to the plain look
// and the name "default".
void ApplySkin(Application& app);

// A result entered or a setting changed goes to its file at once: a game that ends without a word
// (its terminal closed, its display gone, the machine switched off) keeps them all the same.
// Settings changed again soon after are written when the settings' timer next ticks.
void SaveWhatChanged(Application& app);
void SaveChangedSettings(Application& app);
inline constexpr int kSettingsSavePeriod = 500;  // ms

// The display went away under the game: what it has not written yet is written before it ends.
void SaveBeforeLosingTheDisplay(Application& app);

// Every 400 ms: the caret blinks, and the music follows what the screen and the game call for
// (a track that reached its end starts again; a spell of immortality has its own).
void BlinkCaretAndFollowMusic(Application& app);

}  // namespace lapinor
