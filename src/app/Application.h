#pragma once

#include <vector>

#include "app/FramePipeline.h"
#include "app/WindowMemory.h"
#include "data/HallOfFame.h"
#include "data/Settings.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "graphics/FrameScaler.h"
#include "platform/AudioOutput.h"
#include "platform/Fonts.h"
#include "platform/GameFolders.h"
#include "platform/MessageLoop.h"
#include "platform/Window.h"
#include "render/Images.h"
#include "sound/Sound.h"
#include "ui/ScreenState.h"
#include "ui/Texts.h"

namespace lapinor {

// The game window and everything the game keeps for the whole run. `main` makes one; every test
// makes its own. Its files are in the working folder unless it is given other folders.
class Application final : public platform::WindowHandler, private Consequences {
  public:
    explicit Application(platform::Window& window, platform::GameFolders gameFolders = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Data files, skin and the window, in the order the game has always started in, and the first
    // frame on the screen; then the music, which that frame does not wait for.
    void Start();
    // The event loop until the player quits, then the orderly shutdown.
    void Run();
    // Saves the hall of fame, then the settings, then the window for the next run.
    void Shutdown();

    const platform::GameFolders folders;
    // The language of the screens; Russian unless the player's locale asks for another.
    ui::Language language = ui::Language::russian;
    // How the window opens: at the frame's size unless the desktop's player asks otherwise.
    WindowRequest windowRequest;
    GameState state;
    ScreenState screens;
    FrameStats frames;
    Letterbox letterbox;
    Composition composition;
    // Frames are composed only while the window can be seen.
    bool drawEnabled = false;
    // Not minimised: the music follows the screen.
    bool appActive = false;
    // Every file of the chosen skin loaded.
    bool skinLoaded = false;
    Settings settings;
    HallOfFame hallOfFame;
    Random random;
    // The game as its rules see it; what they set going, the application carries out.
    Game game{state, hallOfFame, random, settings.playerName, *this};
    platform::Fonts fonts;
    Images images{&fonts};
    graphics::FrameScaler scaler;     // keeps the weights of the window's size between frames
    graphics::ChangedRows shownRows;  // the frame last shown unstretched, to send only changes
    platform::Window& window;
    platform::MessageLoop loop;
    bool tickShows = false;  // the last game tick changed what the frame shows
    platform::Timer& gameTickTimer;
    platform::Timer& frameRateTimer;
    platform::Timer& caretAndMusicTimer;
    // What was last written of the results and the settings, so that each change is written once,
    // as it is made; the timer spaces the settings' writes while a slider is dragged.
    std::vector<ScoreRecord> resultsSaved;
    Settings settingsSaved;
    platform::Timer& settingsSaveTimer;

    // The three music tracks and the two effect channels, all sounding at once through the mixer.
    Sound sound;
    // Where the mixer plays; none means the game runs silent. Declared after the players so it
    // stops pulling them before they close.
    std::unique_ptr<platform::AudioOutput> audioOutput;

    void OnKeyDown(std::uint16_t key, platform::ShiftState shift) override;
    void OnKeyUp(std::uint16_t key, platform::ShiftState shift) override;
    void OnKeyPress(unsigned char ch) override;
    void OnMouseMove(platform::ShiftState shift, std::int32_t x, std::int32_t y) override;
    void OnMouseDown(platform::MouseButton button, platform::ShiftState shift, std::int32_t x,
                     std::int32_t y) override;
    void OnMinimize() override;
    void OnRestore() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnIdle(bool& done) override;

  private:
    void PlayEffect(EffectChannel channel, const std::string& path) override;
    void UpdateMusic() override;
    void StopMusic() override;
    void StopSpellMusic() override;
    void ResetScreensForNewGame() override;
    void ShowScreen(ScreenMode mode) override;
    void ShowMessage(const std::string& text) override;
    void ShowQuestion(const std::string& line1, const std::string& line2) override;
    void RedrawBoard() override;
    void LoadLevelPicture(std::int32_t number) override;
};

}  // namespace lapinor
