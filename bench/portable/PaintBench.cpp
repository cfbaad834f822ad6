// The cost of painting the game's frames, measured the same way in every build the game has:
// natively and as WebAssembly under node, whose ratio is what the browser's game costs more.
// Google Benchmark has no WebAssembly build here, so this keeps its own small timing loop:
// each case runs for at least half a second after a warm-up, and prints nanoseconds a frame.
//
//     lapinor_paint_bench [PART]     (in an empty folder: the plain look, no content to read;
//                                    only the cases whose name holds PART, when given)
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/Application.h"
#include "app/FramePipeline.h"
#include "app/Screens.h"
#include "game/Movement.h"
#include "game/NewGame.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

using namespace lapinor;
using Clock = std::chrono::steady_clock;

// A window that lets frames go, so that only painting them is measured; taking the stretched
// frame in strips, when asked, as the page does.
struct DiscardingWindow : platform::HeadlessWindow {
    void Present(const platform::Image&, Rows) override {}
    bool StartStrips() override { return false; }
    void PresentStrip(const platform::Image&, std::int32_t, std::int32_t) override {}
};

// Nanoseconds a call of `paint` takes, with `prepare` run untimed before each.
double NanosecondsEach(
    const std::function<void()>& paint, const std::function<void()>& prepare = [] {}) {
    for (int i = 0; i < 20; ++i) {
        prepare();
        paint();
    }
    long runs = 0;
    Clock::duration painting{};
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(500)) {
        for (int i = 0; i < 10; ++i) {
            prepare();
            const auto before = Clock::now();
            paint();
            painting += Clock::now() - before;
        }
        runs += 10;
    }
    return std::chrono::duration<double, std::nano>(painting).count() / static_cast<double>(runs);
}

// The game started in a window of `width` x `height`, its frames painted by idle passes.
struct PaintedGame {
    PaintedGame(std::int32_t width, std::int32_t height, bool strips = false) {
        if (strips) window.TakeStrips();
        app.Start();
        window.Resize(width, height);
    }
    double EachPaint(const std::function<void()>& prepare = [] {}) {
        return NanosecondsEach([this] { ComposeAndPresent(app, done); }, prepare);
    }

    DiscardingWindow window;
    Application app{window};
    bool done = false;
};

// One idle pass of a game under way where nothing moved since the last: the board, the snake, the
// frame counter, and the frame scaled into a window of `width` x `height`.
double PaintPlaying(std::int32_t width, std::int32_t height) {
    PaintedGame game(width, height);
    NewGame(game.app.game);
    game.app.settings.showFps = true;
    return game.EachPaint();
}

// A game under way with the snake one step further at every frame (a new game when it hits the
// wall): the board changes in a few cells, as it does while a player plays.
double PaintMovingWith(std::int32_t width, std::int32_t height, bool strips) {
    PaintedGame game(width, height, strips);
    Application& app = game.app;
    NewGame(app.game);
    app.settings.showFps = true;
    return game.EachPaint([&] {
        if (app.state.screenMode != smPlaying) NewGame(app.game);
        MoveStep(app.game);
    });
}

double PaintMoving(std::int32_t width, std::int32_t height) {
    return PaintMovingWith(width, height, false);
}

// The same, the stretched frame handed to the window in strips.
double PaintMovingInStrips(std::int32_t width, std::int32_t height) {
    return PaintMovingWith(width, height, true);
}

// The whole frame drawn anew every time, as after the window changes size.
double PaintWholeWith(std::int32_t width, std::int32_t height, bool strips) {
    PaintedGame game(width, height, strips);
    NewGame(game.app.game);
    return game.EachPaint([&] { game.app.scaler.Forget(); });
}

double PaintWhole(std::int32_t width, std::int32_t height) {
    return PaintWholeWith(width, height, false);
}

double PaintWholeInStrips(std::int32_t width, std::int32_t height) {
    return PaintWholeWith(width, height, true);
}

// The main menu over the board, painted and scaled.
double PaintMenu(std::int32_t width, std::int32_t height) {
    PaintedGame game(width, height);
    SetScreen(game.app, smMainMenu);
    return game.EachPaint();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    struct Case {
        const char* name;
        double (*paint)(std::int32_t, std::int32_t);
        std::int32_t width, height;
    };
    const Case cases[] = {
        {"playing_601x401", PaintPlaying, 601, 401},
        {"playing_1920x1080", PaintPlaying, 1920, 1080},
        {"moving_601x401", PaintMoving, 601, 401},
        {"moving_1920x1080", PaintMoving, 1920, 1080},
        {"moving_strips_1920x1080", PaintMovingInStrips, 1920, 1080},
        {"whole_1920x1080", PaintWhole, 1920, 1080},
        {"whole_strips_1920x1080", PaintWholeInStrips, 1920, 1080},
        {"menu_601x401", PaintMenu, 601, 401},
        {"menu_1920x1080", PaintMenu, 1920, 1080},
    };
    for (const Case& c : cases) {
        if (std::string(c.name).find(only) == std::string::npos) continue;
        std::printf("%-24s %12.0f ns/frame\n", c.name, c.paint(c.width, c.height));
    }
    return 0;
}
