#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/Shell.h"
#include "platform/AudioOutput.h"
#include "platform/desktop/SdlAudioOutput.h"
#include "platform/desktop/SdlWindow.h"

namespace lapinor {
namespace {

// From opening the display to the first frame on the screen, in the staged game folder when the
// benchmark runs there. Needs a display (make bench starts one).
void StartToFirstFrame(benchmark::State& bench) {
    if (std::getenv("DISPLAY") == nullptr) {
        bench.SkipWithError("no DISPLAY");
        return;
    }
    for (auto _ : bench) {
        std::string error;
        auto window = platform::SdlWindow::Open(error);
        if (!window) {
            bench.SkipWithError(error.c_str());
            return;
        }
        auto app = std::make_unique<Application>(*window);
        // Start's steps, timed up to the first frame: the music and the sound device come after.
        StartUp(*app);
        bool done = false;
        app->OnIdle(done);
        bench.PauseTiming();
        OpenMusicTracks(*app);
        std::string noSound;
        app->audioOutput = platform::SdlAudioOutput::Open(app->sound.mixer, noSound);
        app.reset();
        window.reset();
        bench.ResumeTiming();
    }
}
// One iteration: only the first start in a process is a real start (SDL opens faster the first
// time than after closing once), so make bench runs this program afresh each time.
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace lapinor
