#include "platform/desktop/Desktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

// The test's stderr goes to a file for as long as this lives.
class CapturedStderr {
  public:
    explicit CapturedStderr(const fs::path& file) : file_(file), saved_(dup(STDERR_FILENO)) {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~CapturedStderr() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    std::string Text() const {
        std::ifstream in(file_);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    fs::path file_;
    int saved_;
};

// True once no process but this one has `file` open: the program started and its watcher, which
// write to the stderr they were given, have both ended. Half a minute at most.
bool OnlyThisProcessHolds(const fs::path& file) {
    const fs::path wanted = fs::canonical(file);
    const std::string self = std::to_string(getpid());
    for (int i = 0; i < 3000; ++i) {
        bool held = false;
        std::error_code error;
        for (const auto& process : fs::directory_iterator("/proc", error)) {
            const std::string name = process.path().filename().string();
            if (name == self || name.find_first_not_of("0123456789") != std::string::npos) continue;
            for (const auto& fd : fs::directory_iterator(process.path() / "fd", error)) {
                std::error_code unreadable;
                if (fs::read_symlink(fd.path(), unreadable) == wanted) held = true;
            }
        }
        if (!held) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Desktop, AProgramThatEndsInFailureIsReportedOnStderrLater) {
    struct Case {
        int status;
        bool reported;
    };
    for (const Case c : {Case{3, true}, Case{0, false}}) {
        testing::GameFolder folder;
        const fs::path done = folder.Path() / "done";
        const fs::path script = folder.Path() / "viewer.sh";
        folder.Write("viewer.sh", "sleep 0.3\ntouch '" + done.string() + "'\nexit " +
                                      std::to_string(c.status) + "\n");
        CapturedStderr stderrFile(folder.Path() / "stderr.txt");
        EXPECT_TRUE(StartDetached("sh", script.string(), "no viewer for it\n"));
        EXPECT_EQ(stderrFile.Text(), "");  // nothing is known yet
        ASSERT_TRUE(AppearsSoon(done));
        // Whatever the watcher has to say is said by the time it ends, however busy the machine.
        ASSERT_TRUE(OnlyThisProcessHolds(folder.Path() / "stderr.txt"));
        EXPECT_EQ(stderrFile.Text(), c.reported ? "no viewer for it\n" : "") << c.status;
    }
}

TEST(Desktop, AProgramThatCannotBeStartedIsReportedAtOnce) {
    testing::GameFolder folder;
    CapturedStderr stderrFile(folder.Path() / "stderr.txt");
    EXPECT_FALSE(StartDetached("lapinor-no-such-viewer", "/tmp/readme.txt", "no viewer\n"));
    EXPECT_EQ(stderrFile.Text(), "no viewer\n");
}

}  // namespace
}  // namespace lapinor::platform
