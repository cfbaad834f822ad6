#include "app/Application.h"

#include <utility>

#include "app/Shell.h"
#include "data/LevelSet.h"
#include "game/Tick.h"
#include "render/BoardLayer.h"
#include "render/FramePipeline.h"
#include "sound/Effects.h"
#include "sound/Music.h"
#include "ui/Keyboard.h"
#include "ui/Pointer.h"
#include "ui/ScreenPainters.h"
#include "ui/Screens.h"

namespace lapinor {

Application::Application(platform::Window& gameWindow, platform::GameFolders gameFolders)
    : folders(std::move(gameFolders)),
      window(gameWindow),
      loop(gameWindow, *this),
      Phystimer(loop.AddTimer(kTickMs, true, [this] { OnGameTick(game); })),
      // The counter and the caret are seen only on some screens; elsewhere their ticks leave the
      // frame as it was, and it is not composed again for them.
      FPSTimer(loop.AddTimer(
          1000, true, [this] { FPSTimerTimer(*this); }, [this] { return settings.showFps; })),
      CursorBlinkTimer(loop.AddTimer(
          400, true, [this] { CursorBlinkTimerTimer(*this); },
          [this] { return ScreenShowsCaret(*this); })),
      settingsSaveTimer(loop.AddTimer(
          kSettingsSavePeriod, false, [this] { SaveChangedSettings(*this); },
          [] { return false; })) {}

void Application::Start() {
    StartUp(*this);
}

void Application::Run() {
    loop.Run();
    Shutdown();
}

void Application::Shutdown() {
    ShutDown(*this);
}

void Application::OnKeyDown(std::uint16_t key, platform::ShiftState shift) {
    FormKeyDown(*this, key, shift);
}
void Application::OnKeyUp(std::uint16_t key, platform::ShiftState shift) {
    FormKeyUp(*this, key, shift);
}
void Application::OnKeyPress(unsigned char ch) {
    FormKeyPress(*this, ch);
}
void Application::OnMouseMove(platform::ShiftState shift, std::int32_t x, std::int32_t y) {
    FormMouseMove(*this, shift, x, y);
}
void Application::OnMouseDown(platform::MouseButton button, platform::ShiftState shift,
                              std::int32_t x, std::int32_t y) {
    FormMouseDown(*this, button, shift, x, y);
}
void Application::OnMinimize() {
    ApplicationEvents1Minimize(*this);
}
void Application::OnRestore() {
    ApplicationEvents1Restore(*this);
}
void Application::OnActivate() {
    ApplicationEvents1Activate(*this);
}
void Application::OnDeactivate() {
    ApplicationEvents1Deactivate(*this);
}
void Application::OnIdle(bool& done) {
    SaveWhatChanged(*this);
    ApplicationEvents1Idle(*this, done);
}

void Application::PlayEffect(EffectChannel channel, const std::string& sound) {
    if (channel == EffectChannel::snake) {
        PlaySound1(*this, sound);
    } else {
        PlaySound2(*this, sound);
    }
}
void Application::UpdateMusic() {
    lapinor::UpdateMusic(*this);
}
void Application::StopMusic() {
    lapinor::StopMusic(*this);
}
void Application::StopSpellMusic() {
    ragemp3.Stop();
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
    RebuildBoardLayer(*this);
}
void Application::LoadLevelPicture(std::int32_t number) {
    lapinor::LoadLevelPicture(*this, LevelPicturePath(number));
}

}  // namespace lapinor
