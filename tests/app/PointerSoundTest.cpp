#include <gtest/gtest.h>

#include "app/Screens.h"
#include "sound/SoundGame.h"
#include "ui/Layout.h"

namespace lapinor {
namespace {

using testing::Level;
using testing::SoundGame;

constexpr const char* kSelect = "sounds\\select.mp3";
constexpr const char* kClick = "sounds\\click.mp3";

struct PointerSounds : ::testing::Test {
    SoundGame game{0};
    void SetUp() override {
        game.WriteSound("select.mp3", Level(0.125f, 4410));
        game.WriteSound("click.mp3", Level(0.125f, 4410));
        game.Start();
    }
    // What effect channel 1 started for one pointer event; empty when it stayed silent.
    std::string Heard(const platform::Event& event) {
        audio::MediaPlayer& channel = game.app->sound.effectPlayers[0];
        channel.Stop();
        channel.FileName.clear();
        game.window.Post(event);
        game.Pump();
        return channel.Mode() == audio::PlayerMode::playing ? channel.FileName : "";
    }
    std::string Move(std::int32_t x, std::int32_t y) {
        platform::Event e;
        e.kind = platform::EventKind::mouseMove;
        e.x = x;
        e.y = y;
        return Heard(e);
    }
    std::string Click(std::int32_t x, std::int32_t y) {
        platform::Event e;
        e.kind = platform::EventKind::mouseDown;
        e.x = x;
        e.y = y;
        return Heard(e);
    }
};

TEST_F(PointerSounds, SelectSoundsOnlyWhenThePointerComesOntoAnotherItem) {
    SetScreen(*game.app, smMainMenu);
    struct Step {
        std::int32_t x, y;
        const char* heard;
    };
    constexpr Step kSteps[] = {
        {300, 140, kSelect},  // onto "Новая игра"
        {320, 150, ""},       // within it
        {300, 115, ""},       // off every item
        {300, 140, kSelect},  // back onto it
        {300, 190, kSelect},  // straight onto "Настройки"
        {300, 90, kSelect},   // the empty place of "В игру": no game to resume, still an item
    };
    for (const Step& s : kSteps) EXPECT_EQ(Move(s.x, s.y), s.heard) << s.x << "," << s.y;
    // Clicking the empty place clicks and does nothing else.
    EXPECT_EQ(Click(300, 90), kClick);
    EXPECT_EQ(game.app->state.screenMode, smMainMenu);
}

TEST_F(PointerSounds, ClickSoundsBeforeTheActionAndNotWithoutAnItem) {
    SetScreen(*game.app, smSettings);
    EXPECT_EQ(Click(365, 85), "");      // nothing hot yet: silent
    Move(365, 85);                      // "Звуки"
    EXPECT_EQ(Click(365, 85), kClick);  // effects were on when it clicked
    EXPECT_FALSE(game.app->settings.soundsOn);
    EXPECT_EQ(Click(365, 85), "");  // and off when this one did
    EXPECT_TRUE(game.app->settings.soundsOn);
}

TEST_F(PointerSounds, PauseHasNoItemsToSoundFor) {
    SetScreen(*game.app, smPaused);
    EXPECT_EQ(Move(300, 140), "");
    EXPECT_EQ(Click(300, 140), "");
    EXPECT_EQ(game.app->state.screenMode, smPaused);
}

}  // namespace
}  // namespace lapinor
