/*
 * Runs sets of file writes, copies and removals inside a GameFolder and checks that Apply carries
 * out the whole set or, when a new file cannot be prepared, none of it. Paths such as levels/a are
 * relative, so they resolve only while that folder is the working directory. New contents wait in
 * .new files beside their targets, which is why the tests look for leftovers. A change given a
 * journal can stop between renames, and FinishChanges then completes it from that list.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

#include "platform/FileChanges.h"
#include "support/GameFolder.h"
#include "support/SystemWords.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#endif

namespace lapinor {
namespace {

namespace fs = std::filesystem;
using testing::GameFolder;

// Searches the whole tree, since a .new file lies beside its target in a subfolder.
bool AnyNewFileLeft(const GameFolder& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        if (entry.path().extension() == ".new") return true;
    }
    return false;
}

TEST(FileChanges, StepsTakeEffectInOrderFromTheFilesAsTheyWere) {
    GameFolder folder;
    folder.Write("levels/a", "old a");
    folder.Write("levels/b", "old b");
    folder.Write("levels/c", "old c");
    platform::FileChanges changes;
    // Copies are taken before any name changes: b gets c's old bytes, not the new ones.
    changes.Copy("levels/b", "levels/c");
    changes.Write("levels/c", "new c");
    changes.Remove("levels/a");
    // Removing a file that does not exist must not fail the set: Apply is still expected to return
    // true.
    changes.Remove("levels/never-there");
    std::string error;
    ASSERT_TRUE(changes.Apply(error)) << error;
    EXPECT_FALSE(fs::exists("levels/a"));
    EXPECT_EQ(folder.Read("levels/b"), "old c");
    EXPECT_EQ(folder.Read("levels/c"), "new c");
    EXPECT_FALSE(AnyNewFileLeft(folder));
}

// Applies `changes` under a file-size limit of `bytes` (none for 0), as a full disk would stop
// them. Windows has no such limit: tests/windows/FilesTest.cpp stops a copy there with a locked
// source instead.
bool ApplyUnderFileSizeLimit(std::size_t bytes, platform::FileChanges& changes,
                             std::string& error) {
    if (bytes == 0) return changes.Apply(error);
#ifdef _WIN32
    ADD_FAILURE() << "no file-size limit on Windows";
    return false;
#else
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with it
    // ignored the write fails with EFBIG, and Apply has an error to report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit drops; the hard one stays, so an unprivileged process can raise it back
    // afterwards.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const bool applied = changes.Apply(error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    return applied;
#endif
}

TEST(FileChanges, AFileThatCannotBeWrittenTakesTheOthersBackAndChangesNothing) {
    GameFolder folder;
    folder.Write("levels/a", "old a");
    folder.Write("levels/big", std::string(20000, 'x'));
    struct Case {
        const char* what;
        const char* from;   // what the second step copies
        std::size_t limit;  // bytes, 0 for none
        std::string reason;
    };
    // Under the 8192-byte limit the 5 bytes of "new a" and "new c" fit and the 20000 of levels/big
    // do not, so only the second step can fail.
    const Case cases[] = {
#ifndef _WIN32
        {"a copy past the limit", "levels/big", 8192, std::strerror(EFBIG)},
#endif
        {"a copy of nothing", "levels/nowhere", 0, testing::NoSuchFileWords()},
    };
    for (const Case& c : cases) {
        platform::FileChanges changes;
        changes.Write("levels/a", "new a");
        changes.Copy("levels/b", c.from);
        changes.Write("levels/c", "new c");
        changes.Remove("levels/big");
        std::string error;
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ApplyUnderFileSizeLimit(c.limit, changes, error));
        EXPECT_NE(error.find("levels/b"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(folder.Read("levels/a"), "old a");
        EXPECT_TRUE(fs::exists("levels/big"));
        EXPECT_FALSE(fs::exists("levels/b"));
        EXPECT_FALSE(fs::exists("levels/c"));
        EXPECT_FALSE(AnyNewFileLeft(folder));
    }
}

TEST(FileChanges, ANewFileAlreadyBesideItsPlaceIsNeverTakenOver) {
    GameFolder folder;
    folder.Write("levels/a", "old a");
    folder.Write("levels/a.new", "another change's a");
    platform::FileChanges changes;
    changes.Write("levels/b", "new b");
    // This step fails because levels/a.new exists. The write of b queued before it must leave no b
    // or b.new, while the a.new found there keeps its bytes.
    changes.Write("levels/a", "new a");
    std::string error;
    EXPECT_FALSE(changes.Apply(error));
    EXPECT_NE(error.find("levels/a: " + testing::FileThereWords()), std::string::npos) << error;
    EXPECT_EQ(folder.Read("levels/a"), "old a");
    EXPECT_EQ(folder.Read("levels/a.new"), "another change's a");
    EXPECT_FALSE(fs::exists("levels/b"));
    EXPECT_FALSE(fs::exists("levels/b.new"));
}

// Accepts every name, so the FinishChanges call below gets no refusal from it.
bool AnyName(std::string_view) {
    return true;
}

TEST(FileChanges, AChangeStoppedPartWayIsFinishedFromItsJournal) {
    GameFolder folder;
    folder.Write("levels/a", "old a");
    folder.Write("levels/d", "old d");
    // A folder under b's name stops the change at b: no new file can take that name.
    folder.Write("levels/b/in the way", "");
    platform::FileChanges changes("levels/journal");
    changes.Write("levels/a", "new a");
    changes.Write("levels/b", "new b");
    changes.Write("levels/c", "new c");
    changes.Remove("levels/d");
    std::string error;
    ASSERT_FALSE(changes.Apply(error));
    EXPECT_NE(error.find("levels/b"), std::string::npos) << error;
    EXPECT_EQ(folder.Read("levels/a"), "new a");
    // The journal lists the whole change by names within its own folder and keeps "rename a"
    // though that rename is done, so finishing must accept a step whose .new file is already gone.
    EXPECT_EQ(folder.Read("levels/journal"), "rename a\nrename b\nrename c\nremove d\n");

    fs::remove_all("levels/b");
    // No journal line names x, yet the last check expects this .new file to be gone too.
    folder.Write("levels/x.new", "left by a change before");
    ASSERT_TRUE(platform::FinishChanges("levels", "journal", AnyName, error)) << error;
    EXPECT_EQ(folder.Read("levels/a"), "new a");
    EXPECT_EQ(folder.Read("levels/b"), "new b");
    EXPECT_EQ(folder.Read("levels/c"), "new c");
    EXPECT_FALSE(fs::exists("levels/d"));
    EXPECT_FALSE(fs::exists("levels/journal"));
    EXPECT_FALSE(AnyNewFileLeft(folder));
}

}  // namespace
}  // namespace lapinor
