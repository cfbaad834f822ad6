// A FIFO under a game file's name used to hold the game in `open` for ever: at start-up as the
// window icon, and at a new game as the level picture.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/NewGame.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::TestGame;

TEST(FifoFiles, NoGameFileThatIsAFifoHoldsTheGame) {
    TestGame game(5, false);
    const char* planted[] = {"system/settings.dat",     "system/hiscores.dat", "system/icon.bmp",
                             "levels/levnum.dat",       "levels/lev01.res",    "levels/lev02.res",
                             "skins/default/grass.jpg", "sounds/inmenu.mp3",   "sounds/enter.wav"};
    std::filesystem::create_directories(game.folder.Path() / "skins/default");
    for (const char* file : planted) {
        ASSERT_EQ(::mkfifo((game.folder.Path() / file).c_str(), 0644), 0) << file;
    }
    std::atomic<bool> done = false;
    std::thread player([&] {
        game.Start();
        game.app->state.levelCount = 2;
        NewGame(game.app->game);
        game.RunFor(100);
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool heldUp = !done;
    // A reader stuck in `open` is let go by a writer that comes and goes at once.
    while (!done) {
        for (const char* file : planted) {
            int fd = ::open((game.folder.Path() / file).c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    player.join();
    ASSERT_FALSE(heldUp) << "the game waited on a FIFO";
    EXPECT_EQ(game.app->state.screenMode, smPlaying);
    EXPECT_EQ(game.app->images.PictureImage.Width(), 600);  // played on black
    EXPECT_FALSE(game.app->skinLoaded);
}

}  // namespace
}  // namespace lapinor
