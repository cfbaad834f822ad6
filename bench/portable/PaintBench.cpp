// The cost of painting the game's frames, measured the same way in every build the game has:
// natively and as WebAssembly under node, whose ratio is what the browser's game costs more.
// Google Benchmark has no WebAssembly build here, so this keeps its own small timing loop:
// each case runs for at least half a second after a warm-up, and prints nanoseconds a frame.
//
//     lapinor_paint_bench            (in an empty folder: the plain look, no content to read)
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/Application.h"
#include "game/NewGame.h"
#include "platform/headless/HeadlessWindow.h"
#include "render/FramePipeline.h"
#include "ui/Screens.h"

namespace {

using namespace lapinor;
using Clock = std::chrono::steady_clock;

// A window that lets frames go, so that only painting them is measured.
struct DiscardingWindow : platform::HeadlessWindow {
    void Present(const platform::Image&) override {}
};

double NanosecondsEach(const std::function<void()>& paint) {
    for (int i = 0; i < 20; ++i) paint();
    long runs = 0;
    const auto start = Clock::now();
    auto now = start;
    while (now - start < std::chrono::milliseconds(500)) {
        for (int i = 0; i < 10; ++i) paint();
        runs += 10;
        now = Clock::now();
    }
    return std::chrono::duration<double, std::nano>(now - start).count() /
           static_cast<double>(runs);
}

// One idle pass of a game under way: the board, the snake, the frame counter, and the frame
// scaled into a window of `width` x `height`.
double PaintPlaying(std::int32_t width, std::int32_t height) {
    DiscardingWindow window;
    Application app(window);
    app.Start();
    window.Resize(width, height);
    NewGame(app);
    app.settings.showFps = true;
    bool done = false;
    return NanosecondsEach([&] { ApplicationEvents1Idle(app, done); });
}

// The main menu over the board, painted and scaled.
double PaintMenu(std::int32_t width, std::int32_t height) {
    DiscardingWindow window;
    Application app(window);
    app.Start();
    window.Resize(width, height);
    SetScreen(app, smMainMenu);
    bool done = false;
    return NanosecondsEach([&] { ApplicationEvents1Idle(app, done); });
}

}  // namespace

int main() {
    struct Case {
        const char* name;
        double (*paint)(std::int32_t, std::int32_t);
        std::int32_t width, height;
    };
    const Case cases[] = {
        {"playing_601x401", PaintPlaying, 601, 401},
        {"playing_1920x1080", PaintPlaying, 1920, 1080},
        {"menu_601x401", PaintMenu, 601, 401},
        {"menu_1920x1080", PaintMenu, 1920, 1080},
    };
    for (const Case& c : cases) {
        std::printf("%-20s %12.0f ns/frame\n", c.name, c.paint(c.width, c.height));
    }
    return 0;
}
