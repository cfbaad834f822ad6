/*
 * Takes a lock on a folder and checks how refusals differ: busy while another lock holds it, not
 * busy but with a reason when the folder is missing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/FolderLock.h"
#include "support/GameFolder.h"

namespace lapinor {
namespace {

using namespace std::chrono_literals;
using platform::FolderLock;

TEST(FolderLock, ASecondTakerWaitsItsPatienceThenHearsTheFolderIsBusy) {
    testing::GameFolder folder;
    folder.Write("levels/levnum.dat", "1\r\n");
    std::optional<FolderLock> first = FolderLock::Take("levels", 0ms);
    ASSERT_TRUE(first->Held()) << first->Reason();

    const FolderLock second = FolderLock::Take("levels", 30ms);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Busy());

    // Destroying the lock frees the folder; the optional lets that happen before the scope ends,
    // and the third take succeeds with no patience at all.
    first.reset();
    const FolderLock third = FolderLock::Take("levels", 0ms);
    EXPECT_TRUE(third.Held()) << third.Reason();
}

TEST(FolderLock, AMissingFolderIsNoLockAndNotBusy) {
    testing::GameFolder folder;
    const FolderLock lock = FolderLock::Take("nowhere", 1000ms);
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Busy());
    EXPECT_FALSE(lock.Reason().empty());
}

}  // namespace
}  // namespace lapinor
