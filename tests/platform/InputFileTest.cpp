#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "support/GameFolder.h"
#include "support/SystemWords.h"

namespace lapinor {
namespace {

using testing::GameFolder;

// Takes the block by reference, so it sees the bytes even if the argument is bound before Read
// runs. Only the count read is used, as a short read may leave older bytes behind it.
std::string Taken(const std::array<char, 3>& block, std::optional<std::size_t> got) {
    return got ? std::string(block.data(), *got) : "<failed>";
}

TEST(InputFile, ReadsOnFromWhereItStoppedToTheEndOfTheFile) {
    GameFolder folder;
    folder.Write("system/text.txt", "abcdefg");
    platform::InputFile file = platform::InputFile::Open("system/text.txt");
    ASSERT_TRUE(file.IsOpen()) << file.Reason();
    std::array<char, 3> block{};
    EXPECT_EQ(Taken(block, file.Read(block)), "abc");
    EXPECT_EQ(Taken(block, file.Read(block)), "def");
    EXPECT_EQ(Taken(block, file.Read(block)), "g");
    EXPECT_EQ(file.Read(block), std::optional<std::size_t>(0));
    EXPECT_EQ(file.Read(block), std::optional<std::size_t>(0));
}

// The kernel's view of this process's memory is a regular file whose first page is never mapped:
// it opens, and its first read fails. Windows has no such file; tests/windows/FilesTest.cpp fails
// a read there on a locked file.
TEST(InputFile, AReadThatFailsSaysWhyInTheSystemsWords) {
    std::array<char, 16> block{};
#ifndef _WIN32
    platform::InputFile memory = platform::InputFile::Open("/proc/self/mem");
    ASSERT_TRUE(memory.IsOpen()) << memory.Reason();
    EXPECT_EQ(memory.Read(block), std::nullopt);
    EXPECT_EQ(memory.Reason(), std::strerror(EIO));
#endif

    GameFolder folder;
    platform::InputFile missing = platform::InputFile::Open("system/none.txt");
    EXPECT_EQ(missing.Read(block), std::nullopt);
    EXPECT_EQ(missing.Result(), platform::InputFile::Status::missing);
    EXPECT_EQ(missing.Reason(), testing::NoSuchFileWords());
}

#ifndef _WIN32
// The page brings back a file's bytes the browser holds once the file is open; a file whose
// bytes do not come opens as unreadable, and never as a file that reads empty.
bool bytesCome = false;
int broughtFor = -1;
bool BringForTest(int descriptor) {
    broughtFor = descriptor;
    return bytesCome;
}

TEST(InputFile, OpensAsUnreadableWhenItsBytesDoNotCome) {
    GameFolder folder;
    folder.Write("levels/lev01.res", "picture");
    platform::SetBringFileBytes(&BringForTest);
    for (const bool come : {false, true}) {
        bytesCome = come;
        broughtFor = -1;
        platform::InputFile file = platform::InputFile::Open("levels/lev01.res");
        EXPECT_GE(broughtFor, 0) << "bytes " << (come ? "coming" : "not coming");
        if (come) {
            ASSERT_TRUE(file.IsOpen()) << file.Reason();
            std::array<char, 3> block{};
            EXPECT_EQ(Taken(block, file.Read(block)), "pic");
        } else {
            EXPECT_EQ(file.Result(), platform::InputFile::Status::unreadable);
            EXPECT_EQ(file.Reason(), std::strerror(EIO));
        }
    }
    platform::SetBringFileBytes(nullptr);
}
#endif

}  // namespace
}  // namespace lapinor
