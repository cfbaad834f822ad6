#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PeakMemory.h"
#include "app/Application.h"
#include "data/SettingsFile.h"
#include "platform/headless/HeadlessWindow.h"

namespace lapinor {
namespace {

namespace fs = std::filesystem;

// A settings file as the game writes it, or one whose name line is 100 MB long (a hole in the
// file, read as zero bytes), in a folder of its own for as long as the benchmark runs.
void LoadSettingsFile(benchmark::State& bench) {
    const fs::path previous = fs::current_path();
    const fs::path folder =
        fs::temp_directory_path() / ("lapinor-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "system");
    fs::current_path(folder);
    const bool huge = bench.range(0) != 0;
    {
        std::ofstream out("system/settings.dat", std::ios::binary);
        out << (huge ? "1.6b\r\n"
                     : "1."
                       "6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n1000\r\n1000"
                       "\r\n");
    }
    if (huge) fs::resize_file("system/settings.dat", std::uintmax_t{100} << 20);
    platform::HeadlessWindow window;
    Application app(window);
    const std::int64_t before = RestartPeakKb();
    for (auto _ : bench) {
        LoadSettings(app.settings, app.folders);
        benchmark::DoNotOptimize(app.settings.playerName.data());
    }
    bench.counters["PeakGrowthKB"] = static_cast<double>(StatusKb("VmHWM:") - before);
    fs::current_path(previous);
    fs::remove_all(folder);
}
BENCHMARK(LoadSettingsFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapinor
