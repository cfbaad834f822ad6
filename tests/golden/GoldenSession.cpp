// Plays one scripted session of the whole game on the headless back end, on the content a player
// gets, from a fixed random start, and prints a hash of every frame the window was given and of
// all the sound the mixer made, second by second of the game's clock:
// `lapinor_golden_session CONTENT_FOLDER`. Run in Russian and in English: the help, the menu
// under the pointer, the settings (boxes, a slider dragged, a name typed), the skin off and on, a
// game steered to the rabbits and every kind of bonus, paused, hurried, with the frame counter,
// in a larger window, to its end, the name entry, the hall of fame and the question after it.
// Whatever is reshaped in the code, the same session must print the same lines.
//
// The game's music is composed by the content generator, whose floating-point rounding follows the
// build's optimisation: the session plays tracks of its own, made with whole numbers alone, in the
// music's place, so that every build hears the same.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "platform/AudioDecoder.h"
#include "platform/Keys.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

namespace fs = std::filesystem;
using lapinor::Application;
using lapinor::Cell;
using lapinor::GameState;
namespace vk = lapinor::platform;

constexpr std::uint32_t kStartingValue = 20261218;
// Long enough for every kind of bonus to come and be taken; the snake is then let go into a wall.
constexpr std::int64_t kLongestGameMs = 240'000;

// FNV-1a over 64-bit words: fast enough for a frame per step of the snake.
struct Hash {
    std::uint64_t value = 0xcbf29ce484222325ULL;
    void Add(std::uint64_t word) { value = (value ^ word) * 0x100000001b3ULL; }
};

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::uint64_t FrameHash(const lapinor::platform::Image& frame) {
    Hash hash;
    hash.Add(static_cast<std::uint64_t>(frame.Width()) << 32 |
             static_cast<std::uint32_t>(frame.Height()));
    const std::uint32_t* pixel = frame.Pixels();
    const std::size_t count = static_cast<std::size_t>(frame.Width()) * frame.Height();
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        hash.Add(static_cast<std::uint64_t>(pixel[i]) << 32 | pixel[i + 1]);
    }
    if (count % 2 == 1) hash.Add(pixel[count - 1]);
    return hash.value;
}

// One run of the game in an empty player's folder of its own, its frames and sound noted as they
// come.
class Session {
  public:
    Session(const fs::path& content, const fs::path& playerFolder, lapinor::ui::Language language,
            std::string tag)
        : player_(playerFolder), tag_(std::move(tag)) {
        fs::remove_all(player_);
        fs::create_directories(player_ / "system");
        app_ = std::make_unique<Application>(
            window_, lapinor::platform::GameFolders(player_.string(), content.string()));
        app_->language = language;
        auto output = std::make_unique<lapinor::platform::HeadlessAudioOutput>(app_->sound.mixer);
        audio_ = output.get();
        app_->audioOutput = std::move(output);
        app_->random.Restart(kStartingValue);
        app_->random.Freeze(true);
    }
    ~Session() {
        std::error_code ignored;
        fs::remove_all(player_, ignored);
    }

    Application& App() { return *app_; }
    const GameState& State() const { return app_->state; }
    vk::HeadlessWindow& Window() { return window_; }
    std::int64_t Now() { return window_.Now(); }

    void Start() {
        app_->Start();
        Run(20);
    }

    // Lets `ms` of the game's time pass, `each` called after every message, tick or frame.
    template <typename Each>
    void Run(std::int64_t ms, Each each) {
        const std::int64_t until = window_.Now() + ms;
        while (!app_->loop.Terminated() && window_.Now() < until) {
            app_->loop.Step(until);
            audio_->PullUntil(window_.Now());
            Note();
            each();
        }
    }
    void Run(std::int64_t ms) {
        Run(ms, [] {});
    }

    void Press(std::uint16_t key, vk::ShiftState shift = {}) {
        window_.PostKeyDown(key, shift);
        window_.PostKeyUp(key, shift);
        Run(150);
    }
    void Type(const std::string& text) {
        for (char ch : text) window_.PostChar(static_cast<unsigned char>(ch));
        Run(150);
    }
    void Point(std::int32_t x, std::int32_t y) {
        window_.PostMouseMove(x, y);
        Run(120);
    }
    void Click(std::int32_t x, std::int32_t y) {
        window_.PostMouseMove(x, y);
        window_.PostMouseDown(x, y);
        Run(250);
    }
    void Resize(std::int32_t width, std::int32_t height) {
        window_.Resize(width, height);
        Run(300);
    }

    // Ends the run and prints what it noted: a line for each second of the game's clock in which
    // the window was given a frame, and the sound of every second.
    void Finish(const std::string& footnote) {
        window_.PostWindowEvent(vk::EventKind::quit);
        app_->Run();
        const std::vector<float>& played = audio_->Played();
        const std::size_t perSecond = static_cast<std::size_t>(lapinor::platform::kAudioRate) *
                                      lapinor::platform::kAudioChannels;
        const std::size_t seconds = (played.size() + perSecond - 1) / perSecond;
        for (std::size_t second = 0; second < std::max(seconds, frames_.size()); ++second) {
            Hash sound;
            for (std::size_t i = second * perSecond;
                 i < std::min(played.size(), (second + 1) * perSecond); ++i) {
                std::uint32_t bits;
                std::memcpy(&bits, &played[i], sizeof bits);
                sound.Add(bits);
            }
            const Second noted = second < frames_.size() ? frames_[second] : Second{};
            std::printf("%s %4zus: %3d frames %s, sound %s\n", tag_.c_str(), second, noted.frames,
                        Hex(noted.hash.value).c_str(), Hex(sound.value).c_str());
        }
        std::printf("%s: %s\n", tag_.c_str(), footnote.c_str());
    }

  private:
    struct Second {
        std::int32_t frames = 0;
        Hash hash;
    };

    // A frame given to the window since the last look goes into the hash of its second.
    void Note() {
        if (window_.PresentCount() == presented_) return;
        presented_ = window_.PresentCount();
        const auto second = static_cast<std::size_t>(window_.Now() / 1000);
        if (frames_.size() <= second) frames_.resize(second + 1);
        ++frames_[second].frames;
        frames_[second].hash.Add(FrameHash(window_.Presented()));
    }

    vk::HeadlessWindow window_;
    fs::path player_;
    std::string tag_;
    std::unique_ptr<Application> app_;
    lapinor::platform::HeadlessAudioOutput* audio_ = nullptr;
    std::int64_t presented_ = 0;
    std::vector<Second> frames_;
};

// Steers the snake to the bonus while one is on the board, else to the nearest rabbit, by the
// shortest way around its own body; where there is none, to the free neighbour with the most room.
class Pilot {
  public:
    // The way the head should go next; dirStay when every way is blocked.
    lapinor::Direction Choose(const GameState& s) const {
        std::array<bool, lapinor::CellCount> blocked{};
        for (std::int32_t k = 1; k < s.snakeLength; ++k) blocked[Index(s.snake[k])] = true;
        std::vector<Cell> targets;
        if (s.bonusKind != lapinor::bkNone) {
            targets.push_back(s.bonusCell);
        } else {
            for (std::int32_t q = 1; q <= 5; ++q) targets.push_back(s.rabbits[q]);
        }
        const Cell head = s.snake[1];
        // Breadth first from the head; the first step of the way to the nearest target wins.
        std::array<lapinor::Direction, lapinor::CellCount> firstStep{};
        std::array<bool, lapinor::CellCount> seen = blocked;
        std::deque<Cell> queue;
        seen[Index(head)] = true;
        for (lapinor::Direction d : kWays) {
            const Cell next = lapinor::NeighbourCell(head, d);
            if (!lapinor::OnBoard(next) || seen[Index(next)]) continue;
            seen[Index(next)] = true;
            firstStep[Index(next)] = d;
            queue.push_back(next);
        }
        while (!queue.empty()) {
            const Cell cell = queue.front();
            queue.pop_front();
            for (const Cell& target : targets) {
                // A way into a pocket smaller than the snake would shut it in.
                const lapinor::Direction step = firstStep[Index(cell)];
                if (cell == target &&
                    Room(blocked, lapinor::NeighbourCell(head, step)) > s.snakeLength) {
                    return step;
                }
            }
            for (lapinor::Direction d : kWays) {
                const Cell next = lapinor::NeighbourCell(cell, d);
                if (!lapinor::OnBoard(next) || seen[Index(next)]) continue;
                seen[Index(next)] = true;
                firstStep[Index(next)] = firstStep[Index(cell)];
                queue.push_back(next);
            }
        }
        lapinor::Direction best = lapinor::dirStay;
        std::int32_t most = 0;
        for (lapinor::Direction d : kWays) {
            const Cell next = lapinor::NeighbourCell(head, d);
            if (!lapinor::OnBoard(next) || blocked[Index(next)]) continue;
            const std::int32_t room = Room(blocked, next);
            if (room > most) {
                most = room;
                best = d;
            }
        }
        return best;
    }

  private:
    static constexpr std::array<lapinor::Direction, 4> kWays = {
        lapinor::dirUp, lapinor::dirLeft, lapinor::dirRight, lapinor::dirDown};

    static std::size_t Index(Cell c) {
        return static_cast<std::size_t>((c.y - 1) * lapinor::GridWidth + (c.x - 1));
    }

    static std::int32_t Room(std::array<bool, lapinor::CellCount> filled, Cell from) {
        std::int32_t room = 0;
        std::deque<Cell> queue{from};
        filled[Index(from)] = true;
        while (!queue.empty()) {
            const Cell cell = queue.front();
            queue.pop_front();
            ++room;
            for (lapinor::Direction d : kWays) {
                const Cell next = lapinor::NeighbourCell(cell, d);
                if (!lapinor::OnBoard(next) || filled[Index(next)]) continue;
                filled[Index(next)] = true;
                queue.push_back(next);
            }
        }
        return room;
    }
};

std::uint16_t KeyFor(lapinor::Direction d) {
    switch (d) {
        case lapinor::dirUp:
            return vk::vkUp;
        case lapinor::dirLeft:
            return vk::vkLeft;
        case lapinor::dirRight:
            return vk::vkRight;
        default:
            return vk::vkDown;
    }
}

// The help, the menu, the settings and the skin, as a first-time player finds them.
void BeforeTheGame(Session& game, const std::string& name) {
    game.Start();
    game.Run(1500);  // the help and its music
    game.Press(vk::vkEscape);
    for (std::int32_t y : {90, 140, 190, 240, 290, 340}) game.Point(300, y);
    game.Point(20, 20);
    game.Press(vk::vkTab);
    game.Press(vk::vkTab);
    game.Press(vk::vkF2);
    game.Click(115, 85);  // the music off, then on again
    game.Run(600);
    game.Click(115, 85);
    // The music's volume dragged down and the sound's clicked up.
    game.Window().PostMouseMove(250, 120);
    game.Window().PostMouseDown(250, 120);
    for (std::int32_t x = 240; x >= 150; x -= 15) {
        vk::ShiftState held;
        held.left = true;
        game.Window().PostMouseMove(x, 120, held);
        game.Run(40);
    }
    game.Click(420, 120);
    game.Click(365, 165);  // the frame counter on
    for (int i = 0; i < 8; ++i) game.Press(vk::vkBack);
    game.Type(name);
    game.Run(1000);  // the caret blinking
    game.Click(300, 350);
    game.Press(vk::vkF5);  // the skin off and on again
    game.Run(500);
    game.Press(vk::vkF5);
    game.Resize(900, 600);
    game.Run(500);
    game.Resize(lapinor::FrameWidth, lapinor::FrameHeight);
    game.Press(vk::vkF1);
    game.Run(500);
    game.Press(vk::vkEscape);
}

// A game steered by the pilot, with a pause, a hurry, the frame counter, the skin and a larger
// window on the way; when every kind of bonus has been taken (or the game has gone on long
// enough) the snake is let go straight on, into a wall or itself. Says which bonuses it took.
std::string PlayAGame(Session& game) {
    game.Press(vk::vkReturn);
    const Pilot pilot;
    std::array<std::int32_t, 4> taken{};
    const std::int64_t started = game.Now();
    Cell head = game.State().snake[1];
    lapinor::BonusKind bonus = game.State().bonusKind;
    bool steering = true;
    auto watch = [&] {
        const GameState& s = game.State();
        // A bonus gone while its clock still ran was taken, not timed out.
        if (bonus != lapinor::bkNone && s.bonusKind == lapinor::bkNone && s.bonusLifeTimer > 0) {
            ++taken[static_cast<std::size_t>(bonus)];
        }
        bonus = s.bonusKind;
        if (s.screenMode != lapinor::smPlaying || s.snake[1] == head) return;
        head = s.snake[1];
        const bool everyKind = taken[1] > 0 && taken[2] > 0 && taken[3] > 0;
        if ((everyKind || game.Now() - started > kLongestGameMs) && !s.immortal) steering = false;
        if (!steering) return;
        const lapinor::Direction way = pilot.Choose(s);
        if (way == lapinor::dirStay || way == s.pendingDirection) return;
        game.Window().PostKeyDown(KeyFor(way));
        game.Window().PostKeyUp(KeyFor(way));
    };
    auto playing = [&] { return game.State().screenMode == lapinor::smPlaying; };
    auto play = [&](std::int64_t ms) {
        const std::int64_t until = game.Now() + ms;
        while (playing() && game.Now() < until) game.Run(20, watch);
    };

    play(15'000);
    game.Press(vk::vkP);  // paused a while
    game.Run(2000);
    game.Press(vk::vkP);
    play(10'000);
    // Hurried: the arrow held the way the snake goes.
    game.Window().PostKeyDown(KeyFor(game.State().direction));
    play(1500);
    game.Window().PostKeyUp(KeyFor(game.State().direction));
    play(10'000);
    game.Press('F', {.alt = true});  // the frame counter off, then on again
    play(3000);
    game.Press('F', {.alt = true});
    game.Press(vk::vkF5);
    play(5000);
    game.Press(vk::vkF5);
    game.Resize(1202, 802);
    play(5000);
    game.Resize(lapinor::FrameWidth, lapinor::FrameHeight);
    while (playing() && game.Now() - started < kLongestGameMs + 60'000) play(1000);
    return "bonuses taken: shorter " + std::to_string(taken[1]) + ", slower " +
           std::to_string(taken[2]) + ", immortal " + std::to_string(taken[3]) +
           "; the game ended at " + std::to_string(game.Now() - started) + " ms";
}

// The end of the game: its message, the name for the hall of fame, the table and the question.
void AfterTheGame(Session& game, const std::string& name) {
    game.Run(1500);
    game.Press(vk::vkReturn);
    if (game.State().screenMode == lapinor::smNameEntry) {
        for (int i = 0; i < 12; ++i) game.Press(vk::vkBack);
        game.Type(name);
        game.Run(900);
        game.Press(vk::vkReturn);
    }
    game.Run(1000);
    game.Press(vk::vkReturn);
    game.Run(1000);
    game.Point(230, 250);
    game.Point(370, 250);
}

void Put16(std::string& bytes, std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// A 16-bit stereo WAV track of square waves, a note every quarter of a second, its pitches from
// `period` (samples per wave) up by whole steps.
std::string Track(std::int32_t period, std::int32_t seconds) {
    const std::uint32_t frames =
        static_cast<std::uint32_t>(lapinor::platform::kAudioRate * seconds);
    std::string bytes = "RIFF";
    Put32(bytes, 36 + frames * 4);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, 2);
    Put32(bytes, static_cast<std::uint32_t>(lapinor::platform::kAudioRate));
    Put32(bytes, static_cast<std::uint32_t>(lapinor::platform::kAudioRate) * 4);
    Put16(bytes, 4);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, frames * 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::uint32_t note = i / (lapinor::platform::kAudioRate / 4) % 8;
        const std::uint32_t wave = static_cast<std::uint32_t>(period) - note * 4;
        const std::uint32_t left = i % wave < wave / 2 ? 6000 : 0x10000 - 6000;
        const std::uint32_t right = (i + wave / 4) % wave < wave / 2 ? 4000 : 0x10000 - 4000;
        Put16(bytes, left);
        Put16(bytes, right);
    }
    return bytes;
}

// The content a player gets, with the session's own music.
void CopyContent(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
    const std::pair<const char*, std::int32_t> tracks[] = {
        {"inmenu.mp3", 200}, {"ingame.mp3", 150}, {"inrage.mp3", 100}};
    for (const auto& [name, period] : tracks) {
        std::ofstream(to / "sounds" / name, std::ios::binary | std::ios::trunc) << Track(period, 6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lapinor_golden_session CONTENT_FOLDER\n");
        return 2;
    }
    const fs::path work =
        fs::temp_directory_path() / ("lapinor-golden-" + std::to_string(::getpid()));
    const fs::path content = work / "content";
    const fs::path player = work / "player";
    CopyContent(fs::absolute(argv[1]), content);
    // "Золотой" in Windows-1251.
    const std::string russianName = "\xC7\xEE\xEB\xEE\xF2\xEE\xE9";
    for (const auto& [tag, language, name] :
         {std::tuple{"ru", lapinor::ui::Language::russian, russianName},
          std::tuple{"en", lapinor::ui::Language::english, std::string("Golden")}}) {
        Session game(content, player, language, tag);
        BeforeTheGame(game, name);
        const std::string played = PlayAGame(game);
        AfterTheGame(game, name);
        game.Finish(played);
    }
    fs::remove_all(work);
    return 0;
}
