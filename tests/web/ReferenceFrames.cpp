// Plays the headless game, on the content a player gets, to each screen the page's tests compare
// and writes the frame it shows, as 601 x 401 RGBA bytes, for the page's frames to be held
// against: `lapinor_reference_frames CONTENT_FOLDER OUT_FOLDER`. The screens before a game, and
// those of games started from the clock reading the page's test pins the browser's at; and the
// menu in windows of other sizes, stretched as the desktop stretches it, as WIDTHxHEIGHT RGBA.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Application.h"
#include "platform/Keys.h"
#include "platform/headless/HeadlessWindow.h"
#include "render/Images.h"
#include "ui/Texts.h"

namespace {

namespace fs = std::filesystem;
using lapinor::Application;
using lapinor::platform::HeadlessWindow;

// The results the hall of fame is shown with, a name in Windows-1251 among them; written beside
// the frames for the page's test to store the same bytes.
constexpr const char* kResults =
    "//Do NOT modify this file!\r\n"
    "\r\nAnna\r\n100\r\n75\r\n"
    "\r\n\xC1\xEE\xF0\xE8\xF1\r\n42\r\n3599\r\n"
    "\r\nCharlie the Snake\r\n7\r\n5\r\n";

// The browser's monotonic clock, in milliseconds, as the page's test pins it (written beside the
// frames for the test to read). A new game starts its random numbers from that clock, which the
// desktop's steady clock counts in nanoseconds: 1 s and 234 500 000 ns, folded as Reseed folds it.
constexpr const char* kPinnedClockMs = "1234.5";
constexpr std::int64_t kPinnedClockNs = 1'234'500'000;
constexpr auto kPinnedStartingValue =
    static_cast<std::uint32_t>(kPinnedClockNs ^ (kPinnedClockNs >> 32));

// A game of its own on the headless window, with an empty player's folder.
struct Session {
    HeadlessWindow window;
    fs::path player;
    std::unique_ptr<Application> app;

    Session(const fs::path& content, const fs::path& playerFolder, lapinor::ui::Language language)
        : player(playerFolder) {
        fs::remove_all(player);
        fs::create_directories(player / "system");
        app = std::make_unique<Application>(
            window, lapinor::platform::GameFolders(player.string(), content.string()));
        app->language = language;
    }
    ~Session() {
        std::error_code ignored;
        fs::remove_all(player, ignored);
    }

    void Start() {
        app->Start();
        Settle();
    }
    // What is queued, the timers due and a frame.
    void Settle() {
        const std::int64_t until = window.Now() + 20;
        while (window.Now() < until) app->loop.Step(until);
    }
    void Press(std::uint16_t key) { PressTogether({key}); }
    // Keys the page's test hands over in one go: the game takes them all before its next tick.
    void PressTogether(std::initializer_list<std::uint16_t> keys) {
        for (std::uint16_t key : keys) {
            window.PostKeyDown(key);
            window.PostKeyUp(key);
        }
        Settle();
    }
    void Type(const std::string& text) {
        for (char ch : text) window.PostChar(static_cast<unsigned char>(ch));
        Settle();
    }
    // The next game the keys start draws as the page's does from its pinned clock.
    void PinClock() {
        app->random.Restart(kPinnedStartingValue);
        app->random.Freeze(true);
    }
    // Plays on until `reached`, for at most a minute of the game's time.
    bool PlayUntil(const std::function<bool(const lapinor::GameState&)>& reached) {
        for (int i = 0; i < 3000 && !reached(app->state); ++i) Settle();
        return reached(app->state);
    }
    // The frame with the caret of a text field as given: the page is caught at either.
    void Caret(bool visible) {
        app->screens.caretVisible = visible;
        Settle();
        app->screens.caretVisible = visible;
        bool done = false;
        app->OnIdle(done);
    }
};

bool Write(const fs::path& file, const lapinor::platform::Image& frame,
           lapinor::Size size = {lapinor::FrameWidth, lapinor::FrameHeight}) {
    if (frame.Width() != size.width || frame.Height() != size.height) {
        std::fprintf(stderr, "%s: the frame is %dx%d\n", file.c_str(), frame.Width(),
                     frame.Height());
        return false;
    }
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<std::size_t>(frame.Width()) * frame.Height() * 4);
    const std::uint32_t* pixel = frame.Pixels();
    for (std::int32_t i = 0; i < frame.Width() * frame.Height(); ++i) {
        rgba.push_back(static_cast<unsigned char>(pixel[i] >> 16));
        rgba.push_back(static_cast<unsigned char>(pixel[i] >> 8));
        rgba.push_back(static_cast<unsigned char>(pixel[i]));
        rgba.push_back(0xFF);
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(rgba.data()),
              static_cast<std::streamsize>(rgba.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lapinor_reference_frames CONTENT_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const fs::path content = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    fs::create_directories(out);
    const fs::path player = out / "player";
    std::ofstream(out / "hiscores.dat", std::ios::binary) << kResults;
    std::ofstream(out / "pinned-clock-ms.txt", std::ios::binary) << kPinnedClockMs;
    namespace vk = lapinor::platform;
    bool written = true;
    auto save = [&](Session& game, const std::string& name) {
        written = Write(out / (name + ".rgba"), game.window.Presented()) && written;
    };
    auto reach = [&](Session& game, const std::string& what, auto reached) {
        if (game.PlayUntil(reached)) return;
        std::fprintf(stderr, "the game never came to %s\n", what.c_str());
        written = false;
    };
    auto headAt = [](lapinor::Cell cell) {
        return [cell](const lapinor::GameState& s) {
            return s.snake[1] == cell && s.screenMode == lapinor::smPlaying;
        };
    };
    auto ended = [](const lapinor::GameState& s) { return s.screenMode == lapinor::smMessage; };

    for (const auto& [code, language] : {std::pair{"ru", lapinor::ui::Language::russian},
                                         std::pair{"en", lapinor::ui::Language::english}}) {
        const std::string lang = code;
        {
            // A first visit: the help, then the menu, the settings and the empty hall of fame.
            Session game(content, player, language);
            game.Start();
            save(game, lang + "-help");
            game.Press(vk::vkEscape);
            save(game, lang + "-menu");
            game.Press(vk::vkF2);
            game.Caret(false);
            save(game, lang + "-settings-caret-off");
            game.Caret(true);
            save(game, lang + "-settings-caret-on");
            game.Press(vk::vkEscape);
            for (int tab = 0; tab < 4; ++tab) game.Press(vk::vkTab);
            save(game, lang + "-menu-hall-of-fame-focused");
            game.Press(vk::vkSpace);
            save(game, lang + "-hall-of-fame-empty");
        }
        {
            // A later visit with results kept.
            Session game(content, player, language);
            std::ofstream(player / "system" / "hiscores.dat", std::ios::binary) << kResults;
            game.Start();
            game.Press(vk::vkEscape);
            for (int tab = 0; tab < 4; ++tab) game.Press(vk::vkTab);
            game.Press(vk::vkSpace);
            save(game, lang + "-hall-of-fame-results");
        }
        {
            // Two games from the pinned clock, the snake starting at (5, 5) to the right. The
            // first: left for the menu at once, resumed and paused at once, sent up while paused,
            // into the top wall, named; its hall of fame, then the question after it.
            Session game(content, player, language);
            game.Start();
            game.Press(vk::vkEscape);
            game.PinClock();
            game.PressTogether({vk::vkReturn, vk::vkEscape});
            save(game, lang + "-menu-during-game");
            game.PressTogether({vk::vkReturn, vk::vkP});
            save(game, lang + "-paused");
            game.PressTogether({vk::vkUp, vk::vkP});
            reach(game, "the top wall", ended);
            save(game, lang + "-ended-at-wall");
            game.Press(vk::vkReturn);
            for (int i = 0; i < 8; ++i) game.Press(vk::vkBack);  // "Anonimus"
            game.Type("Zoe");
            game.Caret(false);
            save(game, lang + "-name-entry-caret-off");
            game.Caret(true);
            save(game, lang + "-name-entry-caret-on");
            game.Press(vk::vkReturn);
            save(game, lang + "-hall-of-fame-new-result");
            game.Press(vk::vkReturn);
            save(game, lang + "-question");
            // The second, started and paused at once as the first: sent up, then turned left and
            // down each as soon as the head shows in the next cell, into its own body.
            game.PinClock();
            game.PressTogether({vk::vkReturn, vk::vkP});
            game.PressTogether({vk::vkUp, vk::vkP});
            reach(game, "(5, 4)", headAt({5, 4}));
            game.Press(vk::vkLeft);
            reach(game, "(4, 4)", headAt({4, 4}));
            game.Press(vk::vkDown);
            reach(game, "its own body", ended);
            save(game, lang + "-ended-in-body");
        }
    }
    // The menu in windows larger and smaller than the frame, with bars at the sides, above and
    // below, and none: the window's pixels as the desktop shows them.
    for (const lapinor::Size size : {lapinor::Size{900, 500}, lapinor::Size{1280, 853},
                                     lapinor::Size{1400, 1000}, lapinor::Size{500, 300}}) {
        Session game(content, player, lapinor::ui::Language::english);
        game.Start();
        game.window.Resize(size.width, size.height);
        game.Press(vk::vkEscape);
        const std::string name =
            "en-menu-" + std::to_string(size.width) + "x" + std::to_string(size.height);
        written = Write(out / (name + ".rgba"), game.window.Presented(), size) && written;
    }
    return written ? 0 : 1;
}
