// The window is sent only frames that changed, so what it shows must at every moment be what the
// game would paint now: a change that no frame carried to the window would show here as a stale
// picture. A player's whole session is played through: help, menus, the pointer over them,
// settings, a game steered, hurried, paused, resized, sent to the whole screen and back, left
// and minimised, the question, the game's end and the name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "app/FramePipeline.h"
#include "graphics/FrameScaler.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::TestGame;

// The frame the game would show if it painted now, at the window's size.
platform::Image WhatTheGameWouldShow(Application& app) {
    ComposeFrame(app);
    platform::Image shown;
    if (!app.letterbox.scaled) {
        shown.Assign(app.images.FrameImage);
        return shown;
    }
    const Size client = app.window.ClientSize();
    shown.SetSize(client.width, client.height);
    graphics::FrameScaler fresh;
    fresh.Scale(app.images.FrameImage, app.letterbox.targetRect, shown);
    return shown;
}

// Empty when the window shows what the game would paint now, else where it does not.
std::string Stale(TestGame& game) {
    Application& app = *game.app;
    if (!app.drawEnabled) return "";
    const platform::Image expected = WhatTheGameWouldShow(app);
    const platform::Image& shown = game.window.Presented();
    if (shown.Width() != expected.Width() || shown.Height() != expected.Height()) {
        return "shows " + std::to_string(shown.Width()) + "x" + std::to_string(shown.Height());
    }
    const std::size_t count = static_cast<std::size_t>(shown.Width()) * shown.Height();
    const auto [at, _] = std::mismatch(shown.Pixels(), shown.Pixels() + count, expected.Pixels());
    if (at == shown.Pixels() + count) return "";
    const auto index = static_cast<std::int32_t>(at - shown.Pixels());
    return "differs at " + std::to_string(index % shown.Width()) + "," +
           std::to_string(index / shown.Width());
}

struct Step {
    const char* what;
    std::function<void(TestGame&)> act;
    std::int64_t runMs;
};

void Key(TestGame& game, std::uint16_t key, platform::ShiftState shift = {}) {
    game.window.PostKeyDown(key, shift);
    game.window.PostKeyUp(key, shift);
}

platform::ShiftState Alt() {
    platform::ShiftState alt;
    alt.alt = true;
    return alt;
}

std::vector<Step> ASession() {
    std::vector<Step> steps = {
        {"the help at the first start", [](TestGame&) {}, 600},
        {"Esc to the main menu", [](TestGame& g) { Key(g, platform::vkEscape); }, 300},
    };
    // The pointer over every part of the menu, highlighting what it passes.
    for (std::int32_t row = 0; row < 8; ++row) {
        for (std::int32_t column = 0; column < 10; ++column) {
            steps.push_back({"the pointer over the menu",
                             [=](TestGame& g) {
                                 const Size client = g.window.ClientSize();
                                 g.window.PostMouseMove(client.width * column / 10 + 7,
                                                        client.height * row / 8 + 5);
                             },
                             26});
        }
    }
    const std::vector<Step> rest = {
        {"Tab", [](TestGame& g) { Key(g, platform::vkTab); }, 100},
        {"Tab", [](TestGame& g) { Key(g, platform::vkTab); }, 100},
        {"the frame counter shown", [](TestGame& g) { Key(g, platform::vkF, Alt()); }, 1300},
        {"F2 to the settings", [](TestGame& g) { Key(g, platform::vkF2); }, 300},
        {"Tab to a slider", [](TestGame& g) { Key(g, platform::vkTab); }, 100},
        {"the slider up", [](TestGame& g) { Key(g, platform::vkOemPlus); }, 100},
        {"the slider down", [](TestGame& g) { Key(g, platform::vkOemMinus); }, 100},
        {"Esc back", [](TestGame& g) { Key(g, platform::vkEscape); }, 300},
        {"Enter: a new game", [](TestGame& g) { Key(g, platform::vkReturn); }, 700},
        {"up", [](TestGame& g) { Key(g, platform::vkUp); }, 450},
        {"left", [](TestGame& g) { Key(g, platform::vkLeft); }, 450},
        {"down, held: hurrying", [](TestGame& g) { g.window.PostKeyDown(platform::vkDown); }, 900},
        {"down let go", [](TestGame& g) { g.window.PostKeyUp(platform::vkDown); }, 300},
        {"right", [](TestGame& g) { Key(g, platform::vkRight); }, 450},
        {"P: paused", [](TestGame& g) { Key(g, platform::vkP); }, 600},
        {"P: on again", [](TestGame& g) { Key(g, platform::vkP); }, 400},
        {"the window made larger", [](TestGame& g) { g.window.Resize(1000, 700); }, 400},
        {"Alt+Enter: the whole screen", [](TestGame& g) { Key(g, platform::vkReturn, Alt()); },
         400},
        {"F11: back to the window", [](TestGame& g) { Key(g, platform::vkF11); }, 400},
        {"another window left active",
         [](TestGame& g) { g.window.PostWindowEvent(platform::EventKind::deactivate); }, 1200},
        {"back to the game",
         [](TestGame& g) { g.window.PostWindowEvent(platform::EventKind::activate); }, 300},
        {"minimised", [](TestGame& g) { g.window.PostWindowEvent(platform::EventKind::minimize); },
         400},
        {"restored", [](TestGame& g) { g.window.PostWindowEvent(platform::EventKind::restore); },
         400},
        {"Esc: the question", [](TestGame& g) { Key(g, platform::vkEscape); }, 500},
        {"Esc: back to the game", [](TestGame& g) { Key(g, platform::vkEscape); }, 300},
        {"on until the snake hits something", [](TestGame&) {}, 6000},
        {"Enter", [](TestGame& g) { Key(g, platform::vkReturn); }, 500},
        {"a name typed",
         [](TestGame& g) {
             for (char c : std::string("Ann")) g.window.PostChar(static_cast<unsigned char>(c));
         },
         900},
        {"Enter", [](TestGame& g) { Key(g, platform::vkReturn); }, 600},
        {"F1: help", [](TestGame& g) { Key(g, platform::vkF1); }, 500},
        {"the window made smaller", [](TestGame& g) { g.window.Resize(450, 300); }, 500},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// Frames back to back, so that every change has had its frame when the clock is looked at; at
// the frame's own size, scaled up whole, and scaled to a size of another shape.
class ShownFrames : public ::testing::TestWithParam<Size> {};

TEST_P(ShownFrames, TheWindowAlwaysShowsWhatTheGameWouldPaintNow) {
    const Size size = GetParam();
    TestGame game(3);
    game.window.Resize(size.width, size.height);
    bool played = false;
    for (const Step& step : ASession()) {
        step.act(game);
        const std::int64_t end = game.window.Now() + step.runMs;
        while (game.window.Now() < end) {
            game.RunFor(std::min<std::int64_t>(11, end - game.window.Now()));
            const std::string stale = Stale(game);
            ASSERT_EQ(stale, "") << "after " << step.what << ", at " << game.window.Now() << " ms";
        }
        played = played || game.app->state.screenMode == smPlaying;
    }
    EXPECT_TRUE(played);
}

INSTANTIATE_TEST_SUITE_P(AtWindowSizes, ShownFrames,
                         ::testing::Values(Size{601, 401}, Size{1202, 802}, Size{800, 600}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace lapinor
