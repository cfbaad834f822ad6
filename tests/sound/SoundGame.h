#pragma once

#include <string>

#include "audio/MediaPlayer.h"
#include "game/GameState.h"
#include "support/SoundFiles.h"
#include "support/TestGame.h"

namespace lapinor::testing {

// Each track holds its own level, so the sum heard tells which ones sound.
constexpr float kMenuLevel = 0.125f;
constexpr float kGameLevel = 0.25f;
constexpr float kRageLevel = 0.5f;

// The nine lines of a settings file of a player who has been here before.
std::string SettingsFile(bool soundsOn, bool musicOn, int musicVolume, int soundVolume);

// A game on the headless window whose three tracks are exact level files `seconds` long.
struct SoundGame : TestGame {
    explicit SoundGame(double seconds = 30,
                       const std::string& settings = SettingsFile(true, true, 1000, 1000));
    // A new game on the playing screen, the snake crawling one cell a second so that it stays
    // on the board for the length of a test.
    void NewSlowGame();
    // Runs the game for `ms`, steering the snake round a rectangle well inside the board.
    void RunSteering(std::int64_t ms);
    // Puts a bonus of `kind` on the cell ahead of the head and lets the next tick step onto it.
    void TakeBonusAhead(BonusKind kind);
    void WriteSound(const std::string& name, const SoundShape& shape) const;
    // The left sample heard at `ms` after now, once the clock has got there.
    float HeardIn(std::int64_t ms);
};

}  // namespace lapinor::testing
