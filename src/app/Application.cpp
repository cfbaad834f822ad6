#include "app/Application.h"

#include <utility>

#include "app/FramePipeline.h"
#include "app/Keyboard.h"
#include "app/Pointer.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/Soundtrack.h"
#include "app/WindowMemory.h"
#include "data/HallOfFameFile.h"
#include "data/LevelSet.h"
#include "data/SettingsFile.h"
#include "game/Ranking.h"
#include "game/Tick.h"
#include "sound/Music.h"
#include "ui/ScreenPainters.h"

namespace lapinor {

Application::Application(platform::Window& gameWindow, platform::GameFolders gameFolders)
    : folders(std::move(gameFolders)),
      window(gameWindow),
      loop(gameWindow, *this),
      // Most game ticks only run the clocks; the frame is composed again after those that
      // changed what the player sees. The others still have their pass of the loop, so that the
      // frames keep the rhythm the ticks have always given them.
      gameTickTimer(loop.AddTimer(
          kTickMs, true, [this] { tickShows = OnGameTick(game); }, [this] { return tickShows; },
          platform::QuietTick::paced)),
      // The counter and the caret are seen only on some screens; elsewhere their ticks leave the
      // frame as it was, and it is not composed again for them.
      frameRateTimer(loop.AddTimer(
          1000, true, [this] { SampleFrameRate(*this); }, [this] { return settings.showFps; })),
      caretAndMusicTimer(loop.AddTimer(
          400, true, [this] { BlinkCaretAndFollowMusic(*this); },
          [this] { return ScreenShowsCaret(state.screenMode); })),
      settingsSaveTimer(loop.AddTimer(
          kSettingsSavePeriod, false, [this] { SaveChangedSettings(*this); },
          [] { return false; })) {}

void Application::Start() {
    StartUp(*this);
    bool done = false;
    OnIdle(done);
    OpenMusicTracks(*this);
}

void Application::Run() {
    loop.Run();
    Shutdown();
}

// The waiting result is counted first, so that the hall of fame written next already includes it.
void Application::Shutdown() {
    // A result still waiting for its name when the game is closed is kept under the current name.
    CountResultAwaitingName(game);
    SaveHallOfFame(hallOfFame, folders, &state.resultAwaitingName);
    SaveSettings(settings, folders);
    RememberWindow(*this);
}

void Application::OnKeyDown(std::uint16_t key, platform::ShiftState shift) {
    HandleKeyDown(*this, key, shift);
}
void Application::OnKeyUp(std::uint16_t key, platform::ShiftState shift) {
    HandleKeyUp(*this, key, shift);
}
void Application::OnKeyPress(unsigned char ch) {
    HandleTypedCharacter(*this, ch);
}
void Application::OnMouseMove(platform::ShiftState shift, std::int32_t x, std::int32_t y) {
    HandlePointerMove(*this, shift, x, y);
}
void Application::OnMouseDown(platform::MouseButton button, platform::ShiftState shift,
                              std::int32_t x, std::int32_t y) {
    HandlePointerPress(*this, button, shift, x, y);
}
void Application::OnMinimize() {
    gameTickTimer.SetEnabled(false);
    drawEnabled = false;
    appActive = false;
}
// Does not switch the tick timer back on directly, but sets the current screen again.
void Application::OnRestore() {
    SetScreen(*this, state.screenMode);
    drawEnabled = true;
    appActive = true;
}
// Unlike `OnRestore`, leaves `appActive` as it is.
void Application::OnActivate() {
    SetScreen(*this, state.screenMode);
    drawEnabled = true;
}
// Another window in front freezes the game without the pause screen; the music goes on.
void Application::OnDeactivate() {
    // Only the ticks stop: `drawEnabled` and `appActive` keep their values, unlike when the window
    // is minimized.
    gameTickTimer.SetEnabled(false);
}
// Saves before composing the frame; `done` is left to `ComposeAndPresent` to set.
void Application::OnIdle(bool& done) {
    SaveWhatChanged(*this);
    ComposeAndPresent(*this, done);
}

void Application::PlayEffect(EffectChannel channel, const std::string& path) {
    lapinor::PlayEffect(*this, channel, path);
}
void Application::UpdateMusic() {
    lapinor::UpdateMusic(*this);
}
void Application::StopMusic() {
    lapinor::StopMusic(sound);
}
void Application::StopSpellMusic() {
    sound.rageMusic.Stop();
}
void Application::ResetScreensForNewGame() {
    screens.messageLine1 = "Unknown Error";
    screens.messageLine2.clear();
    screens.hotItem = hiNone;
    frames.frameCount = 0;
    frames.fps = 0;
}
void Application::ShowScreen(ScreenMode mode) {
    SetScreen(*this, mode);
}
void Application::ShowMessage(const std::string& text) {
    ShowMessageScreen(*this, text);
}
void Application::ShowQuestion(const std::string& line1, const std::string& line2) {
    ShowQuestionScreen(*this, line1, line2);
}
void Application::RedrawBoard() {
    composition.BoardChanged();
}
void Application::LoadLevelPicture(std::int32_t number) {
    lapinor::LoadLevelPicture(images.PictureImage, folders, LevelPicturePath(number),
                              state.levelCount);
}

}  // namespace lapinor
