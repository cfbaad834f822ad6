/*
 * Checks which of the three music tracks, for the game, the menu and the rage, plays in which
 * situation, and from what position. The first test drives UpdateMusic directly through a table of
 * player modes. The others run a whole game in simulated time and listen to the mixed output,
 * where each track has a level of its own. A screen change acts on the music at once, while other
 * changes are picked up at the next caret blink, so the tests wait about 20 ms for the former and
 * about 400 ms for the latter.
 */
#include <gtest/gtest.h>

#include "app/Screens.h"
#include "app/Soundtrack.h"
#include "sound/Music.h"
#include "sound/SoundGame.h"

namespace lapinor {
namespace {

using audio::MediaPlayer;
using audio::PlayerMode;
using testing::kGameLevel;
using testing::kMenuLevel;
using testing::kRageLevel;
using testing::SettingsFile;
using testing::SoundGame;

constexpr PlayerMode S = PlayerMode::stopped;
constexpr PlayerMode P = PlayerMode::playing;
constexpr PlayerMode Z = PlayerMode::paused;

// Brings an open player into `mode`, at its start.
void Put(MediaPlayer& player, PlayerMode mode) {
    // Play comes before PauseToggle because a player that has not been started has nothing to
    // pause.
    player.Open();
    if (mode != S) player.Play();
    if (mode == Z) player.PauseToggle();
}

struct Tracks {
    PlayerMode game, menu, rage;
};

// One row of the table: the situation, and the modes of the tracks before and after UpdateMusic.
// Without loaded music, or with music off, the modes stay as they are. Otherwise the track that
// does not belong is paused if it was playing, but one that was stopped remains stopped.
// Immortality chooses the rage track on the playing screen; on the menu screens the menu track
// plays all the same, and a pause or message silences everything.
struct MusicCase {
    const char* what;
    bool loaded, musicOn, active;
    ScreenMode screen;
    bool immortal;
    Tracks before, after;
};

// game, menu, rage
constexpr MusicCase kMusicTable[] = {
    {"no music files", false, true, true, smMainMenu, false, {P, S, S}, {P, S, S}},
    {"music off", true, false, true, smPlaying, false, {S, P, P}, {S, P, P}},
    {"minimised while playing", true, true, false, smPlaying, false, {P, P, P}, {Z, Z, Z}},
    {"minimised on the menu", true, true, false, smMainMenu, false, {S, S, Z}, {S, S, Z}},
    {"game starts", true, true, true, smPlaying, false, {S, P, P}, {P, Z, Z}},
    {"game resumes", true, true, true, smPlaying, false, {Z, S, S}, {P, S, S}},
    {"rage resumes", true, true, true, smPlaying, true, {P, P, Z}, {Z, Z, P}},
    {"rage starts", true, true, true, smPlaying, true, {P, S, S}, {Z, S, P}},
    {"pause overlay", true, true, true, smPaused, false, {P, P, P}, {Z, Z, Z}},
    {"message screen", true, true, true, smMessage, true, {P, P, P}, {Z, Z, Z}},
    {"main menu", true, true, true, smMainMenu, false, {P, S, P}, {Z, P, Z}},
    {"help", true, true, true, smHelp, false, {S, Z, S}, {S, P, S}},
    {"question", true, true, true, smQuestion, true, {P, S, P}, {Z, P, Z}},
    {"name entry", true, true, true, smNameEntry, false, {Z, Z, S}, {Z, P, S}},
    {"hall of fame", true, true, true, smHallOfFame, false, {P, P, S}, {Z, P, S}},
    {"settings", true, true, true, smSettings, true, {P, S, P}, {Z, P, Z}},
};

TEST(UpdateMusic, FirstMatchingRowOfTheTableDecides) {
    SoundGame game;
    game.Start();
    Application& app = *game.app;
    for (const MusicCase& c : kMusicTable) {
        // The same application serves all rows, so every mode and every input is set again for
        // each. No time is run between this and the checks, so nothing but the direct call can
        // change the modes.
        Put(app.sound.gameMusic, c.before.game);
        Put(app.sound.menuMusic, c.before.menu);
        Put(app.sound.rageMusic, c.before.rage);
        app.sound.musicLoaded = c.loaded;
        app.settings.musicOn = c.musicOn;
        app.appActive = c.active;
        app.state.screenMode = c.screen;
        app.state.immortal = c.immortal;
        UpdateMusic(app);
        EXPECT_EQ(app.sound.gameMusic.Mode(), c.after.game) << c.what;
        EXPECT_EQ(app.sound.menuMusic.Mode(), c.after.menu) << c.what;
        EXPECT_EQ(app.sound.rageMusic.Mode(), c.after.rage) << c.what;
    }
}

TEST(Music, MenuMusicStartsWithinTheFirstCaretBlinkAndTheGameScreenSwapsTracks) {
    SoundGame game;
    game.Start();
    EXPECT_EQ(game.audio->PeakBetween(0, 1), 0.0f);  // the first screen was set before opening
    EXPECT_EQ(game.HeardIn(420), kMenuLevel);

    game.NewSlowGame();
    // 20 ms is too short to wait for a blink, so the swap has to come from the screen change
    // itself.
    EXPECT_EQ(game.HeardIn(20), kGameLevel);
    const std::int64_t menuAt = game.app->sound.menuMusic.Position();
    game.RunFor(1000);
    // The menu track has not moved during a second of play, so it is paused and not just silent.
    EXPECT_EQ(game.app->sound.menuMusic.Position(), menuAt);

    // The settings screen and back: each track goes on from where it was paused.
    SetScreen(*game.app, smSettings);
    EXPECT_EQ(game.HeardIn(20), kMenuLevel);
    const std::int64_t gameAt = game.app->sound.gameMusic.Position();
    EXPECT_GT(game.app->sound.menuMusic.Position(), menuAt);
    // 44100 / 10 samples are 100 ms. The track has gone on a little from where it was paused and
    // has not run along silently during the game.
    EXPECT_LT(game.app->sound.menuMusic.Position(), menuAt + 44100 / 10);
    SetScreen(*game.app, smPlaying);
    EXPECT_EQ(game.HeardIn(20), kGameLevel);
    EXPECT_GT(game.app->sound.gameMusic.Position(), gameAt);
    EXPECT_LT(game.app->sound.gameMusic.Position(), gameAt + 44100 / 10);

    for (ScreenMode silent : {smPaused, smMessage}) {
        SetScreen(*game.app, silent);
        game.RunFor(20);
        // Listening starts 20 ms after the screen change, so sound from before the pause is not
        // counted.
        const std::int64_t from = game.window.Now();
        game.RunFor(1000);
        EXPECT_EQ(game.audio->PeakBetween(from, game.window.Now()), 0.0f) << int{silent};
    }
}

TEST(Music, MinimisingPausesWithinACaretBlinkAndRestoringResumesWhereItWas) {
    SoundGame game;
    game.Start();
    game.NewSlowGame();
    game.RunFor(1000);
    game.window.PostWindowEvent(platform::EventKind::minimize);
    // Gives the blink time to notice that the window is minimised; the position read next is the
    // one the track must resume from.
    game.RunFor(400);
    const std::int64_t pausedAt = game.app->sound.gameMusic.Position();
    const std::int64_t from = game.window.Now();
    game.RunFor(2000);
    EXPECT_EQ(game.audio->PeakBetween(from, game.window.Now()), 0.0f);
    EXPECT_EQ(game.app->sound.gameMusic.Mode(), PlayerMode::paused);

    game.window.PostWindowEvent(platform::EventKind::restore);
    EXPECT_EQ(game.HeardIn(420), kGameLevel);
    // 44100 * 42 / 100 is 18522 samples, the 420 ms just run. Had the track kept going while
    // minimised it would be at least 88200 samples further on.
    EXPECT_LT(game.app->sound.gameMusic.Position(), pausedAt + 44100 * 42 / 100);

    // Another window in front is not minimising: the music goes on.
    game.window.PostWindowEvent(platform::EventKind::deactivate);
    EXPECT_EQ(game.HeardIn(1000), kGameLevel);
}

TEST(Music, ImmortalityTakesTheRageTrackWithinACaretBlinkAndLeavesItPaused) {
    SoundGame game;
    game.Start();
    game.NewSlowGame();
    game.RunSteering(1000);
    game.TakeBonusAhead(bkImmortal);
    ASSERT_TRUE(game.app->state.immortal);
    EXPECT_EQ(game.HeardIn(5), kGameLevel);  // the call at the pickup still sees a mortal snake
    EXPECT_EQ(game.HeardIn(400), kRageLevel);

    // The spell ends 15.8 s after the pickup; the rage track goes on up to one blink longer.
    game.RunSteering(15000);
    ASSERT_TRUE(game.app->state.immortal);
    while (game.app->state.immortal) game.RunSteering(20);
    // The spell has ended within the last 20 ms step and no blink has followed yet, so the rage
    // track is still heard.
    EXPECT_EQ(game.audio->SampleAt(game.window.Now() - 1), kRageLevel);
    game.RunSteering(400);
    EXPECT_EQ(game.audio->SampleAt(game.window.Now() - 1), kGameLevel);
    EXPECT_EQ(game.app->sound.rageMusic.Mode(), PlayerMode::paused);
    const std::int64_t rageAt = game.app->sound.rageMusic.Position();
    // The track started up to one blink after the pickup and ran until a blink after the spell, so
    // more than 15 s of it have been played.
    EXPECT_GT(rageAt, 44100 * 15);

    // The next spell goes on in the rage track where the last one left it.
    game.RunSteering(1000);
    game.TakeBonusAhead(bkImmortal);
    EXPECT_EQ(game.HeardIn(400), kRageLevel);
    EXPECT_GT(game.app->sound.rageMusic.Position(), rageAt);
    EXPECT_LT(game.app->sound.rageMusic.Position(), rageAt + 44100 * 42 / 100);
}

TEST(Music, ATrackThatEndsStartsOverWithinACaretBlink) {
    // Tracks of half a second: long enough to be still sounding after 420 ms, short enough to
    // reach their end quickly.
    SoundGame game(0.5);
    game.Start();
    EXPECT_EQ(game.HeardIn(420), kMenuLevel);
    while (game.app->sound.menuMusic.Mode() == PlayerMode::playing) game.RunFor(5);
    // A track that has ended stays at its last position, 22050 samples, until the next blink
    // starts it over.
    EXPECT_EQ(game.app->sound.menuMusic.Position(), 44100 / 2);
    game.RunFor(420);
    EXPECT_EQ(game.audio->SampleAt(game.window.Now() - 1), kMenuLevel);
    EXPECT_LT(game.app->sound.menuMusic.Position(), 44100 * 42 / 100);
}

TEST(Music, StoppedMusicStartsFromItsBeginningPausedMusicWhereItWas) {
    SoundGame game;
    game.Start();
    game.RunFor(2000);
    StopMusic(game.app->sound);
    EXPECT_EQ(game.app->sound.menuMusic.Mode(), PlayerMode::stopped);
    EXPECT_EQ(game.app->sound.menuMusic.Position(), 0);
    EXPECT_EQ(game.HeardIn(420), kMenuLevel);
    // Two seconds had been played before the stop, so a position below 18522 samples means the
    // track began again and did not resume.
    EXPECT_LT(game.app->sound.menuMusic.Position(), 44100 * 42 / 100);

    // Music switched off: StopMusic, and nothing plays until it is back on.
    game.app->settings.musicOn = false;
    StopMusic(game.app->sound);
    const std::int64_t from = game.window.Now() + 20;
    game.RunFor(2000);
    EXPECT_EQ(game.audio->PeakBetween(from, game.window.Now()), 0.0f);
    game.app->settings.musicOn = true;
    // Calling UpdateMusic directly saves waiting for a blink, which is why 20 ms are enough to
    // hear the track again.
    UpdateMusic(*game.app);
    EXPECT_EQ(game.HeardIn(20), kMenuLevel);
    EXPECT_LT(game.app->sound.menuMusic.Position(), 44100 / 10);
}

TEST(Music, OneTrackMissingSilencesAllMusicOneUndecodableSilencesOnlyItself) {
    // A missing file leaves musicLoaded false, and then no track plays at all. A file that is
    // there but cannot be decoded still counts as loaded: menu and game music play, and during
    // immortality there is silence, because the game track gives way to a rage track that cannot
    // sound.
    struct Case {
        const char* rageFile;  // what stands in for the rage track; nothing when null
        bool loaded;
        float menu, game, rage;
    };
    const Case cases[] = {{nullptr, false, 0, 0, 0},
                          {"not a sound at all", true, kMenuLevel, kGameLevel, 0}};
    for (const Case& c : cases) {
        SoundGame game;
        // The rage track is taken away before Start looks for the music files.
        std::filesystem::remove(game.folder.Path() / "sounds" / "inrage.mp3");
        if (c.rageFile) game.folder.Write("sounds/inrage.mp3", c.rageFile);
        game.Start();
        EXPECT_EQ(game.app->sound.musicLoaded, c.loaded);
        EXPECT_EQ(game.HeardIn(420), c.menu);
        game.NewSlowGame();
        EXPECT_EQ(game.HeardIn(20), c.game);
        game.TakeBonusAhead(bkImmortal);
        EXPECT_EQ(game.HeardIn(420), c.rage);
        EXPECT_NE(game.app->sound.rageMusic.Mode(), PlayerMode::playing);
    }
}

TEST(Music, VolumesAreClampedIntoTheSettingsAndScaleTheTracks) {
    struct Case {
        int music, sound;
        int musicAfter, soundAfter;
    };
    // Both volumes are limited to 0 to 1000, so 5000 becomes 1000 and -20 becomes 0, while values
    // inside the range stay as they are. Music and sound are pushed out of range in opposite
    // directions, so mixing up the two would show.
    const Case cases[] = {{5000, -20, 1000, 0}, {-20, 5000, 0, 1000}, {500, 700, 500, 700}};
    for (const Case& c : cases) {
        SoundGame game(30, SettingsFile(true, true, c.music, c.sound));
        game.Start();
        EXPECT_EQ(game.app->settings.musicVolume, c.musicAfter);
        EXPECT_EQ(game.app->settings.soundVolume, c.soundAfter);
        // The menu track is scaled by the limited volume, not by the number in the file. The
        // effect volume is checked in the settings alone, as no effect is played here.
        EXPECT_FLOAT_EQ(game.HeardIn(420), kMenuLevel * audio::LoudnessOf(c.musicAfter));
    }
}

}  // namespace
}  // namespace lapinor
