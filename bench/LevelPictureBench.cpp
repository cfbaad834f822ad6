/*
 * Times turning a player's photo into a level picture and reports how far the process's peak
 * memory rises meanwhile. A synthetic photo is painted in memory and written once, as a JPEG or a
 * PNG, into a temporary folder; MakeLevelPicture then works from that file in every timed pass.
 * The folder goes only after the file's size has been read.
 */
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "PeakMemory.h"
#include "data/LevelPicture.h"
#include "platform/Image.h"
#include "platform/Jpeg.h"

namespace lapinor {
namespace {

namespace fs = std::filesystem;

// A photo's worth of detail: soft light across the picture with fine grain over it.
platform::Image Photo(std::int32_t width, std::int32_t height) {
    platform::Image photo;
    photo.SetSize(width, height);
    // A fixed seed gives the same grain, and so the same picture to encode, in every run.
    std::mt19937 grain(1);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t noise = grain() & 0x1F;
            // No channel can pass 255, so the shifts below need no masking: red peaks at 60 + 149
            // + 31 = 240, green at 40 + 179 + 31 = 250, and blue stays between 81 and 231.
            const std::uint32_t r = 60 + 150 * x / width + noise;
            const std::uint32_t g = 40 + 180 * y / height + noise;
            const std::uint32_t b = 200 - 120 * (x + y) / (width + height) + noise;
            photo.Pixels()[static_cast<std::size_t>(y) * width + x] = r << 16 | g << 8 | b;
        }
    }
    return photo;
}

void WritePng(const std::string& path, const platform::Image& photo) {
    std::vector<unsigned char> rgb;
    for (std::size_t i = 0; i < static_cast<std::size_t>(photo.Width()) * photo.Height(); ++i) {
        const std::uint32_t p = photo.Pixels()[i];
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16),
                               static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(photo.Width());
    png.height = static_cast<png_uint_32>(photo.Height());
    png.format = PNG_FORMAT_RGB;
    // The row stride of 0 tells libpng that the rows are packed without padding, as the loop above
    // fills them.
    png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr);
}

// One player's picture made into a level picture: read, fitted to the board, encoded. Arg 0: a
// 4000 x 3000 camera JPEG; 1: the same as a PNG; 2: a JPEG of the most the game reads,
// 8192 x 4096.
void MakeLevelPictureFrom(benchmark::State& bench) {
    const fs::path folder =
        fs::temp_directory_path() / ("lapinor-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const bool png = bench.range(0) == 1;
    const bool largest = bench.range(0) == 2;
    const platform::Image photo = Photo(largest ? 8192 : 4000, largest ? 4096 : 3000);
    const std::string path = (folder / (png ? "photo.png" : "photo.jpg")).string();
    if (png) {
        WritePng(path, photo);
    } else {
        std::string bytes;
        platform::EncodeJpeg(photo, 92, bytes);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Taken after the source file is written, so encoding it does not raise the measured peak; the
    // photo is still held and counts in the starting figure.
    const std::int64_t before = RestartPeakKb();
    std::string level, error;
    for (auto _ : bench) {
        if (!MakeLevelPicture(path, level, error)) bench.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(level.data());
    }
    bench.counters["PeakGrowthKB"] = static_cast<double>(StatusKb("VmHWM:") - before);
    bench.counters["FileKB"] = static_cast<double>(fs::file_size(path) >> 10);
    fs::remove_all(folder);
}
BENCHMARK(MakeLevelPictureFrom)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapinor
