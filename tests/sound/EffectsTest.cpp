/*
 * Checks that game and menu events play the right sound file on the right one of two effect
 * players, and how PlayEffect treats those players. The first part is a table: each entry brings a
 * fresh game to the point where its event happens, and one test runs them all and looks at the
 * file names. The second part calls PlayEffect directly and reads positions and mixed samples, to
 * see what is restarted, reopened, cut or left alone.
 */
#include "app/Soundtrack.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/Screens.h"
#include "game/Cell.h"
#include "platform/Keys.h"
#include "sound/SoundGame.h"

namespace lapinor {
namespace {

using audio::MediaPlayer;
using audio::PlayerMode;
using testing::Level;
using testing::Ramp;
using testing::SettingsFile;
using testing::SoundGame;

// Lays the snake on the given cells, head first, heading `heading`, and lets the next tick step.
void LayAndStep(SoundGame& game, std::initializer_list<Cell> cells, Direction heading) {
    GameState& s = game.app->state;
    std::int32_t k = 0;
    for (Cell c : cells) s.snake[++k] = c;
    s.snakeLength = k;
    // Both directions are set, so that no turn still pending changes the step. A step timer
    // already at its interval makes the step due in the next tick.
    s.direction = s.pendingDirection = heading;
    s.stepTimer = s.stepInterval;
    game.RunFor(30);
}

// Puts the rabbits the new game dropped at random on a row no laid snake reaches, so a step
// meant only to move cannot bite one by chance.
void RabbitsOutOfTheWay(SoundGame& game) {
    for (std::int32_t q = 1; q <= 5; ++q) game.app->state.rabbits[q] = {15 + q, 14};
}

// Ticks until `happened`, for the events the random generator decides (a kind, a jump).
void TickUntil(SoundGame& game, const std::function<void(GameState&)>& prepare,
               const std::function<bool(const GameState&)>& happened) {
    // Prepares the state again before each tick, because an attempt may use up the timer without
    // the wanted result. The limit of 50 attempts keeps a broken event from looping for ever, and
    // the check at the end reports it.
    for (int tries = 0; tries < 50 && !happened(game.app->state); ++tries) {
        prepare(game.app->state);
        game.RunFor(20);
    }
    ASSERT_TRUE(happened(game.app->state));
}

// The channel is counted from 1, so channel 1 is effectPlayers[0] and channel 2 is
// effectPlayers[1].
struct EffectCase {
    const char* file;
    int channel;
    std::function<void(SoundGame&)> event;
};

const EffectCase kEffects[] = {
    {"sounds\\move.mp3", 1,
     [](SoundGame& g) {
         RabbitsOutOfTheWay(g);
         LayAndStep(g, {{5, 5}, {4, 5}, {3, 5}}, dirRight);
     }},
    {"sounds\\wall.mp3", 1,
     [](SoundGame& g) {
         RabbitsOutOfTheWay(g);
         // The head is in the last column, so the step to the right leaves the grid.
         LayAndStep(g, {{24, 5}, {23, 5}, {22, 5}}, dirRight);
     }},
    {"sounds\\eatitself.mp3", 1,
     [](SoundGame& g) {
         RabbitsOutOfTheWay(g);
         // The step goes to (6, 5), which is the fourth cell of the snake. It is not the tail at
         // (7, 5), so the cell is still taken after the body has moved up.
         LayAndStep(g, {{5, 5}, {5, 6}, {6, 6}, {6, 5}, {7, 5}}, dirRight);
     }},
    {"sounds\\eat.mp3", 1,
     [](SoundGame& g) {
         // The rabbit stands directly ahead of the head, and one step bites it.
         g.app->state.rabbits[1] = {6, 5};
         LayAndStep(g, {{5, 5}, {4, 5}, {3, 5}}, dirRight);
     }},
    {"sounds\\congratulate.mp3", 1,
     [](SoundGame& g) {
         // Seven covered cells, the rabbits on five of them, one ahead of the head.
         GameState& s = g.app->state;
         // Brings (6, 5) to the front of the cover list by a swap, wherever the shuffle left it.
         // The first five entries then become the rabbits, so rabbit 1 is the one ahead of the
         // head and all five stand on covered cells.
         for (std::int32_t k = 1; k <= CellCount; ++k) {
             if (s.coverList[k] == Cell{6, 5}) std::swap(s.coverList[k], s.coverList[1]);
         }
         s.coveredCount = 7;
         for (std::int32_t q = 1; q <= 5; ++q) s.rabbits[q] = s.coverList[q];
         LayAndStep(g, {{5, 5}, {4, 5}, {3, 5}}, dirRight);
     }},
    {"sounds\\bonus.mp3", 2,
     [](SoundGame& g) {
         // The timer starts 20 ms short of 14000, so one tick brings it there. The outcome may be
         // no bonus, and then the timer is set once more.
         TickUntil(
             g, [](GameState& s) { s.bonusSpawnTimer = 14000 - 20; },
             [](const GameState& s) { return s.bonusKind != bkNone; });
     }},
    {"sounds\\jump.mp3", 2,
     [](SoundGame& g) {
         g.app->state.bonusKind = bkShorten;
         g.app->state.bonusCell = {12, 10};
         TickUntil(
             g,
             [](GameState& s) {
                 // The life timer is held at 0 so that the bonus cannot run out during repeated
                 // attempts, while the jump timer is put one tick short of 1000. A jump that ends
                 // on the same cell does not count and is tried again.
                 s.bonusLifeTimer = 0;
                 s.bonusJumpTimer = 1000 - 20;
             },
             [](const GameState& s) {
                 return !(s.bonusCell == Cell{12, 10});
             });
     }},
    {"sounds\\bonus_disappear.mp3", 2,
     [](SoundGame& g) {
         g.app->state.bonusKind = bkShorten;
         g.app->state.bonusCell = {12, 10};
         // 20 ms short of 7000, so the 40 ms that follow carry the bonus past the end of its life.
         g.app->state.bonusLifeTimer = 7000 - 20;
         g.RunFor(40);
     }},
    {"sounds\\length.mp3", 2, [](SoundGame& g) { g.TakeBonusAhead(bkShorten); }},
    {"sounds\\speed.mp3", 2, [](SoundGame& g) { g.TakeBonusAhead(bkResetSpeed); }},
    {"sounds\\immortal.mp3", 2, [](SoundGame& g) { g.TakeBonusAhead(bkImmortal); }},
    {"sounds\\select.mp3", 1,
     [](SoundGame& g) {
         SetScreen(*g.app, smMainMenu);
         g.window.PostMouseMove(300, 190);  // "Настройки"
         g.Pump();
     }},
    {"sounds\\click.mp3", 1,
     [](SoundGame& g) {
         SetScreen(*g.app, smMainMenu);
         // Moving onto the item already plays select.mp3 on this same channel. The press comes
         // after it, so click.mp3 must be the file left in the player.
         g.window.PostMouseMove(300, 190);
         g.window.PostMouseDown(300, 190);
         g.Pump();
     }},
    {"sounds\\type.wav", 1,
     [](SoundGame& g) {
         SetScreen(*g.app, smNameEntry);
         g.window.PostChar('a');
         g.Pump();
     }},
    {"sounds\\backspace.wav", 2,
     [](SoundGame& g) {
         SetScreen(*g.app, smSettings);
         g.window.PostKeyDown(platform::vkBack);
         g.Pump();
     }},
    {"sounds\\enter.wav", 2,
     [](SoundGame& g) {
         SetScreen(*g.app, smHallOfFame);
         g.window.PostKeyDown(platform::vkReturn);
         g.Pump();
     }},
};

TEST(Effects, EveryEventPlaysItsFileOnItsChannel) {
    for (const EffectCase& c : kEffects) {
        SoundGame game(0);
        for (const EffectCase& effect : kEffects) {
            // Cuts off the seven characters of the folder and its backslash, so "sounds\\move.mp3"
            // gives "move.mp3".
            std::string name = std::string(effect.file).substr(7);
            // One second of sound, long enough for the effect to be still playing when its mode is
            // checked.
            game.WriteSound(name, Level(0.125f, 44100));
        }
        game.Start();
        game.NewSlowGame();
        MediaPlayer& mine =
            c.channel == 1 ? game.app->sound.effectPlayers[0] : game.app->sound.effectPlayers[1];
        MediaPlayer& other =
            c.channel == 1 ? game.app->sound.effectPlayers[1] : game.app->sound.effectPlayers[0];
        c.event(game);
        EXPECT_EQ(mine.FileName, c.file);
        EXPECT_EQ(mine.Mode(), PlayerMode::playing) << c.file;
        // The other player may well have played something, such as a step while a bonus appears,
        // so it is checked for this one file and not for being empty.
        EXPECT_NE(other.FileName, c.file);
    }
}

// A game with three short test sounds for calling PlayEffect directly. The member app refers into
// game and so has to be declared after it.
struct EffectGame : ::testing::Test {
    SoundGame game{0, SettingsFile(true, false, 1000, 1000)};
    Application& app = *game.app;

    void SetUp() override {
        game.WriteSound("ramp.wav", Ramp(44100));
        game.WriteSound("quarter.wav", Level(0.25f, 44100));
        game.WriteSound("eighth.wav", Level(0.125f, 44100));
        game.Start();
    }
    // Takes the sample from the last millisecond that has passed, so time must be run on after a
    // call before its effect can be heard.
    float Heard() { return game.audio->SampleAt(game.window.Now() - 1); }
};

TEST_F(EffectGame, TheSameEffectStartsOverWithoutReopeningAnotherReopensAtTheEffectVolume) {
    PlayEffect(app, EffectChannel::snake, "sounds\\ramp.wav");
    game.RunFor(100);
    EXPECT_GT(app.sound.effectPlayers[0].Position(), 44100 / 20);
    // What is on disk now is only heard once the file is opened again.
    game.WriteSound("fresh.wav", Level(0.5f, 44100));
    std::filesystem::rename(game.folder.Path() / "sounds/fresh.wav",
                            game.folder.Path() / "sounds/ramp.wav");
    // The player and the settings now disagree about the volume. The new setting of 700 is checked
    // after a different file has been opened, which is when it is applied.
    app.sound.effectPlayers[0].SetPlayerVolume(500);
    app.settings.soundVolume = 700;

    PlayEffect(app, EffectChannel::snake, "sounds\\ramp.wav");
    EXPECT_EQ(app.sound.effectPlayers[0].Position(), 0);
    game.RunFor(20);
    EXPECT_LT(app.sound.effectPlayers[0].Position(), 44100 / 20);
    EXPECT_LT(Heard(), 0.01f);  // the old ramp, not the new file

    PlayEffect(app, EffectChannel::snake, "sounds\\quarter.wav");
    game.RunFor(20);
    EXPECT_FLOAT_EQ(Heard(), 0.25f * audio::LoudnessOf(700));
    // Another file was opened in between, so ramp.wav is read from disk again and now gives the
    // new level of 0.5.
    PlayEffect(app, EffectChannel::snake, "sounds\\ramp.wav");
    game.RunFor(20);
    EXPECT_FLOAT_EQ(Heard(), 0.5f * audio::LoudnessOf(700));
}

TEST_F(EffectGame, ARequestCutsOnlyItsOwnChannel) {
    PlayEffect(app, EffectChannel::snake, "sounds\\eighth.wav");
    PlayEffect(app, EffectChannel::bonus, "sounds\\quarter.wav");
    game.RunFor(20);
    // The channels add up: 0.125 + 0.25 = 0.375, and after the second bonus request 0.125 + 0.125
    // = 0.25. These fractions are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(Heard(), 0.375f);
    PlayEffect(app, EffectChannel::bonus, "sounds\\eighth.wav");
    game.RunFor(20);
    EXPECT_EQ(Heard(), 0.25f);
    // The first effect has run for 40 ms, or 1764 samples, which is more than 1470. Had the second
    // bonus request restarted it, it would be at about 882.
    EXPECT_GT(app.sound.effectPlayers[0].Position(), 44100 / 30);

    // A missing file cuts nothing.
    const std::int64_t at = app.sound.effectPlayers[0].Position();
    PlayEffect(app, EffectChannel::snake, "sounds\\missing.mp3");
    game.RunFor(20);
    EXPECT_EQ(app.sound.effectPlayers[0].FileName, "sounds\\eighth.wav");
    EXPECT_GT(app.sound.effectPlayers[0].Position(), at);
    EXPECT_EQ(Heard(), 0.25f);
}

TEST_F(EffectGame, WithEffectsOffNoFileIsEverOpened) {
    app.settings.soundsOn = false;
    PlayEffect(app, EffectChannel::snake, "sounds\\eighth.wav");
    PlayEffect(app, EffectChannel::bonus, "sounds\\quarter.wav");
    game.RunFor(100);
    for (const MediaPlayer* channel : {&app.sound.effectPlayers[0], &app.sound.effectPlayers[1]}) {
        // An empty name and the mode "other" show that the players were not even opened, which
        // silence alone would not prove.
        EXPECT_EQ(channel->FileName, "");
        EXPECT_EQ(channel->Mode(), PlayerMode::other);
    }
    EXPECT_EQ(game.audio->PeakBetween(0, game.window.Now()), 0.0f);
}

}  // namespace
}  // namespace lapinor
