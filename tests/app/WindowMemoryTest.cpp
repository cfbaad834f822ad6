#include "app/WindowMemory.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Keys.h"
#include "support/TestGame.h"

// The window opens as the last run left it, on a screen with room for it; the command line
// overrides that for one run and leaves it as it was. The headless screen is 1280 x 1024.

namespace lapinor {
namespace {

using testing::TestGame;

constexpr Size kFrame{601, 401};
constexpr const char* kWindowFile = "system/window.dat";

struct Opened {
    Size client;
    Size windowed;
    bool fullscreen;
};

// A game started on the window file as given (none when null), asking for what it left.
Opened StartOn(const std::string* file) {
    TestGame game(5, false);
    if (file != nullptr) game.folder.Write(kWindowFile, *file);
    game.app->windowRequest.remembered = true;
    game.Start();
    return {game.window.ClientSize(), game.window.WindowedSize(), game.window.Fullscreen()};
}

TEST(WindowMemory, OpensAsTheLastRunLeftItWhenTheScreenHasRoomForIt) {
    struct Case {
        const char* file;
        Size client;
        Size windowed;
        bool fullscreen;
    };
    const Case cases[] = {
        {"900x600 window\n", {900, 600}, {900, 600}, false},
        {"1280x1024 window\n", {1280, 1024}, {1280, 1024}, false},
        {"900x600 fullscreen\n", {1280, 1024}, {900, 600}, true},
        // Left on a larger screen: too large a window for this one.
        {"1281x600 window\n", kFrame, kFrame, false},
        {"900x1025 window\n", kFrame, kFrame, false},
        {"1400x600 fullscreen\n", {1280, 1024}, kFrame, true},
    };
    for (const Case& c : cases) {
        const std::string file = c.file;
        const Opened opened = StartOn(&file);
        EXPECT_EQ(opened.client, c.client) << c.file;
        EXPECT_EQ(opened.windowed, c.windowed) << c.file;
        EXPECT_EQ(opened.fullscreen, c.fullscreen) << c.file;
    }
}

TEST(WindowMemory, ADamagedFileIsPassedOver) {
    const std::vector<std::string> damaged = {
        "",
        "900x600 window",
        "900x600 window\n\n",
        "900x600 window\r\n",
        "900x600 Window\n",
        "900x600\n",
        "900 x 600 window\n",
        "299x600 window\n",
        "900x199 window\n",
        "-900x600 window\n",
        "+900x600 window\n",
        "16385x600 window\n",
        "99999999999999999999x600 window\n",
        std::string("900x600 window\n\0", 16),
        "900x600 window\n" + std::string(1 << 20, ' '),
        std::string(1 << 20, '9'),
    };
    for (const std::string& file : damaged) {
        const Opened opened = StartOn(&file);
        EXPECT_EQ(opened.client, kFrame) << file.substr(0, 40);
        EXPECT_FALSE(opened.fullscreen) << file.substr(0, 40);
    }
    // Not a file at all: a FIFO must not hold the start, a folder is no file.
    for (const bool fifo : {true, false}) {
        TestGame game(5, false);
        const std::string path = (game.folder.Path() / kWindowFile).string();
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
        game.app->windowRequest.remembered = true;
        game.Start();
        EXPECT_EQ(game.window.ClientSize(), kFrame) << fifo;
    }
}

// What a run leaves, and what the next one opens as.
TEST(WindowMemory, WhatARunLeavesTheNextOpensAsUnlessThisRunWasAskedOtherwise) {
    TestGame first(5, false);
    first.app->windowRequest.remembered = true;
    first.Start();
    first.window.Resize(900, 600);
    first.window.PostKeyDown(platform::vkF11);
    first.Pump();
    ASSERT_TRUE(first.window.Fullscreen());
    first.app->Shutdown();
    EXPECT_EQ(first.folder.Read(kWindowFile), "900x600 fullscreen\n");

    const std::string left = first.folder.Read(kWindowFile);
    const Opened next = StartOn(&left);
    EXPECT_TRUE(next.fullscreen);
    EXPECT_EQ(next.windowed, (Size{900, 600}));

    // Asked for on the command line: opens so, and what was left stays for the run after.
    TestGame asked(5, false);
    asked.folder.Write(kWindowFile, left);
    asked.app->windowRequest = {false, {800, 500}, false};
    asked.Start();
    EXPECT_EQ(asked.window.ClientSize(), (Size{800, 500}));
    EXPECT_FALSE(asked.window.Fullscreen());
    asked.window.Resize(1000, 700);
    asked.app->Shutdown();
    EXPECT_EQ(asked.folder.Read(kWindowFile), left);

    // A game that does not remember (the tests', the page's) neither reads nor writes the file.
    TestGame plain(5, false);
    plain.folder.Write(kWindowFile, left);
    plain.Start();
    EXPECT_EQ(plain.window.ClientSize(), kFrame);
    plain.window.Resize(1000, 700);
    plain.app->Shutdown();
    EXPECT_EQ(plain.folder.Read(kWindowFile), left);
}

TEST(WindowMemory, TheCommandLineAsksForThisRunsWindow) {
    struct Case {
        std::vector<std::string_view> words;
        std::optional<int> status;
        WindowRequest window;
    };
    const Case cases[] = {
        {{}, std::nullopt, {true, kFrame, false}},
        {{"--window=800x600"}, std::nullopt, {false, {800, 600}, false}},
        {{"--fullscreen"}, std::nullopt, {false, kFrame, true}},
        {{"--fullscreen", "--window=300x200"}, std::nullopt, {false, {300, 200}, true}},
        {{"--window=299x200"}, 2, {}},
        {{"--window=300x199"}, 2, {}},
        {{"--window=800"}, 2, {}},
        {{"--window=800x"}, 2, {}},
        {{"--window=x600"}, 2, {}},
        {{"--window=800x600x2"}, 2, {}},
        {{"--window=800X600"}, 2, {}},
        {{"--window=-800x600"}, 2, {}},
        {{"--window=99999999999x600"}, 2, {}},
        {{"--window"}, 2, {}},
        {{"--fullscreen", "--fullscreen"}, 2, {}},
        {{"--window=800x600", "--window=900x600"}, 2, {}},
        {{"--fullscreen", "--list-levels"}, 2, {}},
    };
    for (const Case& c : cases) {
        WindowRequest window;
        const std::optional<int> status = RunCommandLine(c.words, window);
        const std::string said = c.words.empty() ? "" : std::string(c.words.back());
        EXPECT_EQ(status, c.status) << said;
        if (c.status) continue;
        EXPECT_EQ(window.remembered, c.window.remembered) << said;
        EXPECT_EQ(window.size, c.window.size) << said;
        EXPECT_EQ(window.fullscreen, c.window.fullscreen) << said;
    }
}

}  // namespace
}  // namespace lapinor
