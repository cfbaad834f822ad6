#include "platform/desktop/Desktop.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TestGame.h"

namespace lapinor::platform {
namespace {

namespace fs = std::filesystem;

// True when the game process has no child left, running or waiting to be reaped.
bool NoChildren() {
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

bool AppearsSoon(const fs::path& path) {
    for (int i = 0; i < 500 && !fs::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(path);
}

TEST(Desktop, ArgumentReachesTheProgramWholeAndNoShellReadsIt) {
    testing::GameFolder folder;
    const fs::path target = folder.Path() / "read me; touch pwned $(touch pwned2) 'q\".txt";
    EXPECT_TRUE(StartDetached("touch", target.string()));
    EXPECT_TRUE(NoChildren());  // returned without a child to reap
    ASSERT_TRUE(AppearsSoon(target));
    EXPECT_FALSE(fs::exists(folder.Path() / "pwned"));
    EXPECT_FALSE(fs::exists(folder.Path() / "pwned2"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(Desktop, MissingProgramIsReportedAndLeavesNothingBehind) {
    EXPECT_FALSE(StartDetached("lapinor-no-such-viewer", "/tmp/readme.txt"));
    EXPECT_TRUE(NoChildren());
}

TEST(Desktop, ReturnsWithoutWaitingForTheProgram) {
    testing::GameFolder folder;
    const fs::path done = folder.Path() / "done";
    // `sh` here is the started program itself, given one argument it cannot be: a script file
    // that sleeps and then leaves a mark. The game must be back long before the mark appears.
    const fs::path script = folder.Path() / "slow.sh";
    folder.Write("slow.sh", "sleep 1\ntouch '" + done.string() + "'\n");
    EXPECT_TRUE(StartDetached("sh", script.string()));
    EXPECT_FALSE(fs::exists(done));
    EXPECT_TRUE(NoChildren());
    EXPECT_TRUE(AppearsSoon(done));
}

}  // namespace
}  // namespace lapinor::platform
