// Draws and composes everything the game ships: level pictures, the "default" skin, music,
// effects, the read-me and the window icon, into the game folder named on the command line; given
// a second folder, also the icons a desktop shows in its menus, in the hicolor theme's layout;
// given a third, what the browser's game needs besides (its glyph atlas, its icons and a read-me
// of its own); given a fourth, the Windows game's own read-me.

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BmpWriter.h"
#include "Effects.h"
#include "FileOutput.h"
#include "Grass.h"
#include "Icon.h"
#include "JpegWriter.h"
#include "Levels.h"
#include "Loudness.h"
#include "Music.h"
#include "PngWriter.h"
#include "SkinTiles.h"
#include "SoundFileWriter.h"
#include "WebGlyphs.h"
#include "app/ReadmeText.h"

namespace fs = std::filesystem;
using namespace lapinor::content;

namespace {

// Music sits at -16 LUFS with its peaks at least 1.5 dB under full scale.
constexpr double kMusicLoudness = -16.0;
constexpr double kMusicCeilingDb = -1.5;

struct Job {
    std::string what;
    std::function<bool()> run;
};

std::vector<Job> ContentJobs(const fs::path& game) {
    const fs::path levels = game / "levels", sounds = game / "sounds";
    const fs::path skin = game / "skins" / "default", system = game / "system";
    std::vector<Job> jobs;
    // The slowest jobs first, so the threads finish together.
    struct Track {
        const char* file;
        Piece (*compose)();
    };
    for (Track track : {Track{"inmenu.mp3", MenuMusic}, Track{"ingame.mp3", GameMusic},
                        Track{"inrage.mp3", RageMusic}}) {
        jobs.push_back({track.file, [=] {
                            Sound music = RenderLoop(track.compose());
                            MasterTo(music, kMusicLoudness, kMusicCeilingDb);
                            return WriteMp3(sounds / track.file, music);
                        }});
    }
    for (const LevelPicture& level : kLevelPictures) {
        jobs.push_back({level.file, [=, &level] { return WriteLevelPicture(levels, level); }});
    }
    jobs.push_back({"levnum.dat", [=] { return WriteLevelCount(levels); }});
    for (const Effect& effect : kEffects) {
        jobs.push_back({effect.file, [=, &effect] {
                            Sound sound = effect.make();
                            std::string name = effect.file;
                            bool wav = name.ends_with(".wav");
                            return wav ? WriteWav(sounds / name, sound)
                                       : WriteMp3(sounds / name, sound);
                        }});
    }
    jobs.push_back({"grass.jpg", [=] { return WriteJpeg(skin / "grass.jpg", PaintGrass(), 90); }});
    jobs.push_back({"skin tiles", [=] { return WriteSkinTiles(skin); }});
    jobs.push_back({"icon.bmp", [=] { return WriteBmp(system / "icon.bmp", PaintIcon()); }});
    jobs.push_back({"readme.txt",
                    [=] { return WriteWholeFile(game / "readme.txt", lapinor::ReadmeText({})); }});
    return jobs;
}

// The desktop's name for the game's icon, the same as its desktop entry's.
constexpr const char* kDesktopIconName = "org.lapinor.Lapinor.png";
constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

std::vector<Job> DesktopJobs(const fs::path& desktop) {
    std::vector<Job> jobs;
    for (int size : kDesktopIconSizes) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = desktop / "icons" / "hicolor" / square / "apps";
        jobs.push_back({square + " icon", [=] {
                            std::error_code error;
                            fs::create_directories(folder, error);
                            return WritePng(folder / kDesktopIconName, size, size,
                                            PaintDesktopIcon(size));
                        }});
    }
    return jobs;
}

// The sizes a browser asks of an installable page's icons: one for its menus and home screen,
// one for its splash screen.
constexpr int kWebIconSizes[] = {192, 512};

// What the browser's game needs beside the game folder's files, and in place of its read-me.
std::vector<Job> WebJobs(const fs::path& web) {
    std::error_code error;
    fs::create_directories(web, error);
    std::vector<Job> jobs = {{"glyphs.dat", [=] { return WriteGlyphAtlas(web / "glyphs.dat"); }}};
    // The page's read-me speaks of the page, not of folders its player cannot look into.
    jobs.push_back({"page's readme.txt", [=] {
                        return WriteWholeFile(
                            web / "readme.txt",
                            lapinor::ReadmeText({lapinor::ReadmeReader::Kind::browser, {}, {}}));
                    }});
    for (int size : kWebIconSizes) {
        const std::string name = "icon-" + std::to_string(size) + ".png";
        jobs.push_back(
            {name, [=] { return WritePng(web / name, size, size, PaintDesktopIcon(size)); }});
        // For a home screen that shapes its icons: the drawing inside the part never cut away.
        const std::string maskable = "icon-maskable-" + std::to_string(size) + ".png";
        jobs.push_back({maskable, [=] {
                            return WritePng(web / maskable, size, size,
                                            PaintHomeScreenIcon(size, 0.7f));
                        }});
    }
    // The home screen icon of an iPhone or iPad, which rounds its corners itself and fills what
    // is see-through with black anyway.
    jobs.push_back({"apple-touch-icon.png", [=] {
                        return WritePng(web / "apple-touch-icon.png", 180, 180,
                                        PaintHomeScreenIcon(180, 0.85f));
                    }});
    return jobs;
}

// The Windows game's read-me speaks of its folders the Windows way.
std::vector<Job> WindowsJobs(const fs::path& windows) {
    std::error_code error;
    fs::create_directories(windows, error);
    lapinor::ReadmeReader reader;
    reader.windows = true;
    return {{"Windows readme.txt",
             [=] { return WriteWholeFile(windows / "readme.txt", lapinor::ReadmeText(reader)); }}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr,
                     "usage: %s GAME_FOLDER [DESKTOP_FOLDER [WEB_FOLDER [WINDOWS_FOLDER]]]\n",
                     argv[0]);
        return 2;
    }
    const fs::path game = argv[1];
    std::error_code error;
    for (const char* folder : {"levels", "sounds", "skins/default", "system"}) {
        fs::create_directories(game / folder, error);
    }
    std::vector<Job> jobs = ContentJobs(game);
    if (argc >= 3) {
        std::vector<Job> desktop = DesktopJobs(argv[2]);
        jobs.insert(jobs.end(), desktop.begin(), desktop.end());
    }
    if (argc >= 4) {
        std::vector<Job> web = WebJobs(argv[3]);
        jobs.insert(jobs.end(), web.begin(), web.end());
    }
    if (argc == 5) {
        std::vector<Job> windows = WindowsJobs(argv[4]);
        jobs.insert(jobs.end(), windows.begin(), windows.end());
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            if (!jobs[i].run()) {
                std::fprintf(stderr, "could not write %s\n", jobs[i].what.c_str());
                failed = true;
            }
        }
    };
    unsigned count = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    return failed ? 1 : 0;
}
