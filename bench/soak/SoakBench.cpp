#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Application.h"
#include "platform/AudioOutput.h"
#include "platform/headless/HeadlessWindow.h"
#include "ui/Layout.h"

// Ten minutes of play on the headless back end, game after game, the way a player spends an
// evening: menus, settings, the skin switched, pauses, the hall of fame, sound and music on all
// the while. The process's memory is read after start-up, after the first game, at half time and
// at the end. Each text style opens its font the first time it is drawn and keeps it, so memory
// still rises while screens are met for the first time (the name entry, the hall of fame and the
// question come only after the first game); once all have been seen it stays put.

namespace lapinor {
namespace {

namespace fs = std::filesystem;
using namespace platform;

constexpr std::int64_t kPlayMs = 10 * 60 * 1000;
// Each idle pass composes a frame; the real game composes as fast as it can, this is 100 frames
// a second of virtual time.
constexpr std::int32_t kFrameMs = 10;
// How long the player takes between two keys or pointer moves on a menu.
constexpr std::int64_t kHumanMs = 200;
// After this much game time the player stops steering and the snake runs into a wall.
constexpr std::int32_t kGiveUpMs = 120'000;

struct Memory {
    long residentKb = 0;
    long anonymousKb = 0;
};

Memory ReadMemory() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) memory.residentKb = std::atol(line.c_str() + 6);
        if (line.rfind("RssAnon:", 0) == 0) memory.anonymousKb = std::atol(line.c_str() + 8);
    }
    return memory;
}

// The staged game's levels, skins, sounds and icon copied into a fresh temporary folder, which
// is the working directory while the object lives. No saved settings or hall of fame: a new
// install.
class CopiedGameFolder {
  public:
    explicit CopiedGameFolder(const fs::path& staged) : previous_(fs::current_path()) {
        std::random_device entropy;
        path_ = fs::temp_directory_path() /
                ("lapinor-soak-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
        fs::create_directories(path_ / "system");
        for (const char* sub : {"levels", "skins", "sounds"}) {
            fs::copy(staged / sub, path_ / sub, fs::copy_options::recursive);
        }
        fs::copy_file(staged / "system" / "icon.bmp", path_ / "system" / "icon.bmp");
        fs::current_path(path_);
    }
    ~CopiedGameFolder() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(path_, ignored);
    }
    CopiedGameFolder(const CopiedGameFolder&) = delete;
    CopiedGameFolder& operator=(const CopiedGameFolder&) = delete;

  private:
    fs::path previous_;
    fs::path path_;
};

// Frames are composed as on the screen but not kept.
struct CountingWindow final : HeadlessWindow {
    explicit CountingWindow(std::int32_t frameMs) : HeadlessWindow(frameMs) {}
    void Present(const Image&, Rows) override { ++frames; }
    std::int64_t frames = 0;
};

// The sound device at the pace of the virtual clock, one device buffer at a time; what it plays
// is mixed in full and let go.
class PacedAudioOutput final : public AudioOutput {
  public:
    explicit PacedAudioOutput(AudioSource& source)
        : source_(source), buffer_(static_cast<std::size_t>(kAudioBufferFrames) * kAudioChannels) {}

    void PullUntil(std::int64_t ms) {
        const std::int64_t due = ms * kAudioRate / 1000;
        while (played_ < due) {
            source_.Render(buffer_.data(), kAudioBufferFrames);
            played_ += kAudioBufferFrames;
        }
    }

  private:
    AudioSource& source_;
    std::vector<float> buffer_;
    std::int64_t played_ = 0;
};

Direction Opposite(Direction d) {
    return static_cast<Direction>(5 - d);  // up 1 and down 4, left 2 and right 3
}

bool Occupied(const GameState& s, Cell cell) {
    for (std::int32_t k = 1; k <= s.snakeLength; ++k) {
        if (s.snake[k] == cell) return true;
    }
    return false;
}

std::int32_t DistanceToNearestRabbit(const GameState& s, Cell from) {
    std::int32_t nearest = INT_MAX;
    for (std::int32_t q = 1; q <= 5; ++q) {
        const Cell r = s.rabbits[q];
        nearest = std::min(nearest, std::abs(r.x - from.x) + std::abs(r.y - from.y));
    }
    return nearest;
}

std::int32_t FreeNeighbours(const GameState& s, Cell cell) {
    std::int32_t free = 0;
    for (Direction d : {dirUp, dirLeft, dirRight, dirDown}) {
        const Cell next = NeighbourCell(cell, d);
        if (OnBoard(next) && !Occupied(s, next)) ++free;
    }
    return free;
}

// The step toward the nearest rabbit among those that stay on the board and off the body,
// avoiding a cell with no way on; with none safe the snake goes on as it was.
Direction ChaseDirection(const GameState& s) {
    const Cell head = s.snake[1];
    Direction best = s.direction;
    std::int32_t bestScore = INT_MAX;
    for (Direction d : {dirUp, dirLeft, dirRight, dirDown}) {
        if (d == Opposite(s.direction)) continue;
        const Cell to = NeighbourCell(head, d);
        if (!OnBoard(to) || Occupied(s, to)) continue;
        const std::int32_t score =
            DistanceToNearestRabbit(s, to) + (FreeNeighbours(s, to) == 0 ? 1000 : 0);
        if (score < bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

std::uint16_t KeyFor(Direction d) {
    switch (d) {
        case dirUp:
            return vkUp;
        case dirLeft:
            return vkLeft;
        case dirRight:
            return vkRight;
        default:
            return vkDown;
    }
}

struct Point {
    std::int32_t x;
    std::int32_t y;
};

constexpr Point Centre(const ui::LayoutRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// Plays through the window's events only, as a person at the keyboard and mouse would: a key or
// a pointer move every kHumanMs on the menus, a tap of an arrow on every step of the snake.
class Player {
  public:
    Player(Application& app, CountingWindow& window) : app_(app), s_(app.state), window_(window) {}

    std::int32_t gamesEnded = 0;
    std::int32_t gamesWon = 0;
    bool firstGameEnded = false;

    // Looks at the screen after every message or frame and acts when it is time to.
    void React() {
        const std::int64_t now = window_.Now();
        if (s_.screenMode != screen_) {
            if (screen_ == smPlaying &&
                (s_.screenMode == smMessage || s_.screenMode == smQuestion)) {
                EndOfGame();
            }
            screen_ = s_.screenMode;
            step_ = 0;
            next_ = now + kHumanMs;
        }
        if (s_.screenMode == smPlaying) {
            Play();
            return;
        }
        if (now < next_) return;
        next_ = now + kHumanMs;
        Menus();
        ++step_;
    }

  private:
    void Key(std::uint16_t key, ShiftState shift = {}) {
        window_.PostKeyDown(key, shift);
        window_.PostKeyUp(key, shift);
    }
    void Move(Point p) { window_.PostMouseMove(p.x, p.y); }
    void Click(Point p) {
        window_.PostMouseMove(p.x, p.y);
        window_.PostMouseDown(p.x, p.y);
    }

    void EndOfGame() {
        ++gamesEnded;
        if (s_.coveredCount == 0) ++gamesWon;
        firstGameEnded = true;
        paused_ = fpsToggled_ = skinSwitched_ = toured_ = false;
        lastHead_ = {};
    }

    // Steers on each new step and now and then leaves the board for the menus, the pause, the
    // frame counter or the other look of the board.
    void Play() {
        if (!paused_ && s_.playTime >= 5'000) {
            paused_ = true;
            Key(vkP);
            return;
        }
        if (!fpsToggled_ && s_.playTime >= 8'000) {
            fpsToggled_ = true;
            Key(vkF, {.alt = true});
        }
        if (!skinSwitched_ && s_.playTime >= 10'000) {
            skinSwitched_ = true;
            Key(vkF5);
        }
        if (!toured_ && s_.playTime >= 15'000) {
            toured_ = true;
            tour_ = 1;
            Key(vkEscape);
            return;
        }
        const Cell head = s_.snake[1];
        if (head == lastHead_ || s_.playTime >= kGiveUpMs) return;
        lastHead_ = head;
        const Direction d = ChaseDirection(s_);
        if (d != s_.pendingDirection) Key(KeyFor(d));
    }

    void Menus() {
        switch (s_.screenMode) {
            case smPaused:
                if (step_ == 7) Key(vkP);  // about a second and a half of pause
                break;
            case smHelp:
                if (step_ == 1) Key(vkEscape);
                break;
            case smMainMenu:
                MainMenuScreen();
                break;
            case smSettings:
                SettingsScreen();
                break;
            case smMessage:
                if (step_ == 1) Key(vkReturn);
                break;
            case smNameEntry:
                NameEntryScreen();
                break;
            case smHallOfFame:
                // Every other game the player goes back to the menu instead of straight on.
                if (step_ == 2) Key(gamesEnded % 2 == 0 ? vkReturn : vkEscape);
                break;
            case smQuestion:
                if (step_ == 0) Move(Centre(ui::questionOk.rect));
                if (step_ == 2) Key(vkReturn);
                break;
            default:
                break;
        }
    }

    // Between games: over every button and a click on "new game". In the middle of a game, a
    // tour: the settings, then the help, then back into the game.
    void MainMenuScreen() {
        if (tour_ == 0) {
            constexpr const ui::Button* kOver[] = {&ui::menuResume, &ui::menuSettings,
                                                   &ui::menuHelp, &ui::menuHallOfFame,
                                                   &ui::menuExit};
            if (step_ < 5) Move(Centre(kOver[step_]->rect));
            if (step_ == 5) Click(Centre(ui::menuNewGame.rect));
            return;
        }
        if (step_ == 0) Move(Centre(ui::menuHelp.rect));
        if (step_ != 1) return;
        if (tour_ == 1) Key(vkF2);
        if (tour_ == 2) Key(vkF1);
        if (tour_ == 3) {
            Key(vkReturn);  // back into the game
            tour_ = 0;
            return;
        }
        ++tour_;
    }

    // Over the music slider, the sound volume set by a click, the skin's name typed afresh and
    // tried, then OK.
    void SettingsScreen() {
        const std::string skin = "default";
        const std::int32_t typed = static_cast<std::int32_t>(skin.size());
        const std::int32_t s = step_;
        if (s == 0) Move(Centre(ui::setMusicVolume.rect));
        if (s == 1) {
            const ui::LayoutRect r = ui::setSoundVolume.rect;
            Click({r.left + r.width * 4 / 5, r.top + r.height / 2});
        }
        if (s >= 2 && s < 2 + typed) Key(vkBack);
        if (s >= 2 + typed && s < 2 + 2 * typed) {
            window_.PostChar(
                static_cast<unsigned char>(skin[static_cast<std::size_t>(s - 2 - typed)]));
        }
        if (s == 2 + 2 * typed) Click(Centre(ui::setTry.rect));
        if (s == 3 + 2 * typed) Click(Centre(ui::setOk.rect));
    }

    void NameEntryScreen() {
        const std::string name = "Soak " + std::to_string(gamesEnded);
        if (!app_.settings.playerName.empty() && typed_ == 0) {
            Key(vkBack);
            return;
        }
        if (typed_ < name.size()) {
            window_.PostChar(static_cast<unsigned char>(name[typed_++]));
            return;
        }
        typed_ = 0;
        Key(vkReturn);
    }

    Application& app_;
    GameState& s_;
    CountingWindow& window_;
    ScreenMode screen_ = 255;
    std::int32_t step_ = 0;
    std::int64_t next_ = 0;
    Cell lastHead_;
    bool paused_ = false;
    bool fpsToggled_ = false;
    bool skinSwitched_ = false;
    bool toured_ = false;
    std::int32_t tour_ = 0;
    std::size_t typed_ = 0;
};

void TenMinutesOfPlay(benchmark::State& bench) {
    if (!fs::exists("levels/levnum.dat") || !fs::exists("skins/default") ||
        !fs::exists("sounds/inmenu.mp3")) {
        bench.SkipWithError("run in the staged game folder (build/game)");
        return;
    }
    const fs::path staged = fs::current_path();
    for (auto _ : bench) {
        CopiedGameFolder folder(staged);
        CountingWindow window(kFrameMs);
        auto app = std::make_unique<Application>(window);
        auto output = std::make_unique<PacedAudioOutput>(app->sound.mixer);
        PacedAudioOutput& audio = *output;
        app->audioOutput = std::move(output);
        app->Start();
        // The same evening every run.
        app->random.Restart(20240601);
        app->random.Freeze(true);

        Player player(*app, window);
        auto runUntil = [&](std::int64_t until, bool stopAfterFirstGame) {
            while (!app->loop.Terminated() && window.Now() < until) {
                app->loop.Step(until);
                audio.PullUntil(window.Now());
                player.React();
                if (stopAfterFirstGame && player.firstGameEnded) return;
            }
        };
        // A second of the help screen with its music: the game has started up.
        runUntil(1000, false);
        const Memory start = ReadMemory();
        runUntil(kPlayMs, true);
        const Memory firstGame = ReadMemory();
        // Every screen, text style and sound has been met by half time; from then on a game that
        // keeps nothing between games stays put.
        runUntil(kPlayMs / 2, false);
        const Memory halfTime = ReadMemory();
        runUntil(kPlayMs, false);
        const Memory end = ReadMemory();
        app->Shutdown();

        auto kb = [&](const char* name, long value) {
            bench.counters[name] = static_cast<double>(value);
        };
        kb("rss_start_kB", start.residentKb);
        kb("rss_end_kB", end.residentKb);
        kb("rss_growth_kB", end.residentKb - start.residentKb);
        kb("anon_start_kB", start.anonymousKb);
        kb("anon_end_kB", end.anonymousKb);
        kb("anon_growth_kB", end.anonymousKb - start.anonymousKb);
        kb("anon_after_game1_kB", firstGame.anonymousKb);
        kb("anon_growth_after_game1_kB", end.anonymousKb - firstGame.anonymousKb);
        kb("anon_growth_second_half_kB", end.anonymousKb - halfTime.anonymousKb);
        bench.counters["games"] = player.gamesEnded;
        bench.counters["won"] = player.gamesWon;
        bench.counters["frames"] = static_cast<double>(window.frames);
        bench.counters["virtual_s"] = static_cast<double>(window.Now()) / 1000;
    }
}
BENCHMARK(TenMinutesOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lapinor
