#pragma once

#include <cstdint>
#include <string>

#include "data/HallOfFame.h"
#include "game/GameState.h"
#include "game/Random.h"

namespace lapinor {

// The game clock's tick: the rules' time moves on by this much at each.
constexpr std::int32_t kTickMs = 20;

// The two effect channels: the snake's own sounds (its steps, a rabbit, a crash, a win) and the
// bonuses'. A new effect on a channel cuts the one playing there short.
enum class EffectChannel : std::uint8_t { snake, bonus };

// What the rules set going beyond the game's own state: the sounds heard, the screen shown, the
// board drawn again, a level's picture. The rules say what happens; the application makes it so.
class Consequences {
  public:
    virtual void PlayEffect(EffectChannel channel, const std::string& sound) = 0;
    // The music chosen again for the screen and the spell.
    virtual void UpdateMusic() = 0;
    // A crash silences every track.
    virtual void StopMusic() = 0;
    // The immortality's own music ends with the spell.
    virtual void StopSpellMusic() = 0;
    // A new game starts the screens afresh: no highlight, a placeholder message, and the frame
    // rate counted anew.
    virtual void ResetScreensForNewGame() = 0;
    // The only way the screen changes (the game clock runs only while playing).
    virtual void ShowScreen(ScreenMode mode) = 0;
    // A finished game's message, with OK.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowQuestion(const std::string& line1, const std::string& line2) = 0;
    // The still part of the board (picture, cover, rabbits) drawn again.
    virtual void RedrawBoard() = 0;
    // The picture of level `number` becomes the one under the cover (another one, or black, where
    // it cannot be shown).
    virtual void LoadLevelPicture(std::int32_t number) = 0;

  protected:
    ~Consequences() = default;
};

// The game as its rules see it: their state, the hall of fame a result goes into, the random
// numbers they draw, the name a result takes, and what they set going.
struct Game {
    GameState& state;
    HallOfFame& hallOfFame;
    Random& random;
    const std::string& playerName;
    Consequences& consequences;
};

}  // namespace lapinor
