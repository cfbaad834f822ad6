/*
 * Runs a game whose tracks are files of known level, so that a test can tell from a single sample
 * which of them sound. The constructor puts the settings and tracks into the game's folder; the
 * other methods set the game's state directly and then let the clock run. Steering and bonuses
 * read the snake's head, so a game has to be under way first.
 */
#include "sound/SoundGame.h"

#include <gtest/gtest.h>

#include "game/Cell.h"
#include "game/NewGame.h"

namespace lapinor::testing {

std::string SettingsFile(bool soundsOn, bool musicOn, int musicVolume, int soundVolume) {
    auto word = [](bool on) { return std::string(on ? "TRUE" : "FALSE"); };
    return "1.6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\n" + word(soundsOn) + "\r\n" +
           word(musicOn) + "\r\n" + std::to_string(musicVolume) + "\r\n" +
           std::to_string(soundVolume) + "\r\n";
}

SoundGame::SoundGame(double seconds, const std::string& settings) : TestGame(5, false) {
    folder.Write("system/settings.dat", settings);
    const auto frames = static_cast<std::int32_t>(seconds * 44100);
    // A length of zero leaves the three tracks unwritten.
    if (frames > 0) {
        WriteSound("inmenu.mp3", Level(kMenuLevel, frames));
        WriteSound("ingame.mp3", Level(kGameLevel, frames));
        WriteSound("inrage.mp3", Level(kRageLevel, frames));
    }
}

void SoundGame::NewSlowGame() {
    NewGame(app->game);
    SetSpeed(app->state, 1);
}

void SoundGame::RunSteering(std::int64_t ms) {
    GameState& s = app->state;
    // Time passes in whole slices of 20 ms, so asking for 50 runs 60.
    for (std::int64_t t = 0; t < ms; t += 20) {
        RunFor(20);
        const Cell head = s.snake[1];
        if (s.direction == dirRight && head.x >= 18) s.pendingDirection = dirDown;
        if (s.direction == dirDown && head.y >= 12) s.pendingDirection = dirLeft;
        if (s.direction == dirLeft && head.x <= 6) s.pendingDirection = dirUp;
        if (s.direction == dirUp && head.y <= 4) s.pendingDirection = dirRight;
    }
}

void SoundGame::TakeBonusAhead(BonusKind kind) {
    GameState& s = app->state;
    s.bonusKind = kind;
    // The pending direction counts here, not the current one: the next step may be a turn.
    s.bonusCell = NeighbourCell(s.snake[1], s.pendingDirection);
    // A full timer makes that step due within the run below.
    s.stepTimer = s.stepInterval;
    RunFor(30);
    ASSERT_EQ(s.bonusKind, bkNone) << "the bonus was not taken";
}

void SoundGame::WriteSound(const std::string& name, const SoundShape& shape) const {
    // Exact WAV samples under the game's names; the decoder goes by what is inside.
    ASSERT_TRUE(testing::WriteSound(folder.Path() / "sounds" / name, shape, SoundFormat::wav));
}

float SoundGame::HeardIn(std::int64_t ms) {
    RunFor(ms);
    return audio->SampleAt(window.Now() - 1);
}

}  // namespace lapinor::testing
