// Plays the headless game, on the content a player gets, to each screen the page's tests compare
// and writes the frame it shows, as 601 x 401 RGBA bytes, for the page's frames to be held
// against: `lapinor_reference_frames CONTENT_FOLDER OUT_FOLDER`. Only screens that no dice roll
// touches are played: the ones shown before a game starts.
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    void Press(std::uint16_t key) {
        window.PostKeyDown(key);
        window.PostKeyUp(key);
        Settle();
    }
    // The frame with the caret of a text field as given: the page is caught at either.
    void Caret(bool visible) {
        app->state.caretVisible = visible;
        Settle();
        app->state.caretVisible = visible;
        bool done = false;
        app->OnIdle(done);
    }
};

bool Write(const fs::path& file, const lapinor::platform::Image& frame) {
    if (frame.Width() != lapinor::FrameWidth || frame.Height() != lapinor::FrameHeight) {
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
    namespace vk = lapinor::platform;
    bool written = true;
    auto save = [&](Session& game, const std::string& name) {
        written = Write(out / (name + ".rgba"), game.window.Presented()) && written;
    };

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
    }
    return written ? 0 : 1;
}
