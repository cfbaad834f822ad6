// The Windows file layer where it differs from the desktop's: saves and locks raced by a second
// process that is killed, a player folder named in Cyrillic, and the names Windows gives to
// devices rather than files.
#include <gtest/gtest.h>
#include <windows.h>
// The shell's folders, after windows.h.
#include <knownfolders.h>
#include <shlobj.h>
// windows.h names its own ReplaceFileW so; the game's is meant here.
#undef ReplaceFile

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "FileChild.h"
#include "platform/FileChanges.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/GameFolders.h"
#include "platform/windows/Wide.h"
#include "support/GameFolder.h"

namespace lapinor {
namespace {

using namespace std::chrono_literals;
using platform::FolderLock;
using platform::InputFile;
using platform::Widen;
using testing::GameFolder;

// "Анна", a player's name as Windows would make her folder.
const std::string kAnna = "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0";

// The whole of a file as the game's reader sees it; nothing when it does not open or read.
std::optional<std::string> ReadAll(const std::string& path) {
    InputFile file = InputFile::Open(path);
    std::string bytes;
    std::array<char, 65536> block{};
    for (;;) {
        const std::optional<std::size_t> got = file.Read(block);
        if (!got) return std::nullopt;
        if (*got == 0) return bytes;
        bytes.append(block.data(), *got);
    }
}

// The file child (FileChild.cpp) run with `mode` on `path`, its output read here, killed at the
// end at the latest.
class Child {
  public:
    Child(const std::string& mode, const std::string& path) {
        SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
        HANDLE write = nullptr;
        if (CreatePipe(&read_, &write, &inherited, 0) == 0) return;
        SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
        const std::string executable = platform::ExecutablePath();
        const std::string folder = executable.substr(0, executable.find_last_of('\\') + 1);
        std::wstring line = L"\"" + Widen(folder + LAPINOR_FILE_CHILD) + L"\" " + Widen(mode) +
                            L" \"" + Widen(path) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = write;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION started{};
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &started) != 0) {
            process_ = started.hProcess;
            CloseHandle(started.hThread);
        }
        CloseHandle(write);
    }
    ~Child() {
        Kill();
        if (read_ != nullptr) CloseHandle(read_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return process_ != nullptr; }
    // Waits for `bytes` more of its output; false when it ended before saying them.
    bool Heard(DWORD bytes) {
        std::array<char, 256> block{};
        while (bytes > 0) {
            DWORD got = 0;
            if (ReadFile(read_, block.data(), std::min<DWORD>(bytes, block.size()), &got,
                         nullptr) == 0 ||
                got == 0) {
                return false;
            }
            bytes -= got;
        }
        return true;
    }
    // Ends it at once, as the task manager does, and waits until it is gone.
    void Kill() {
        if (process_ == nullptr) return;
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, INFINITE);
        CloseHandle(process_);
        process_ = nullptr;
    }

  private:
    HANDLE read_ = nullptr;
    HANDLE process_ = nullptr;
};

TEST(WindowsFiles, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
    GameFolder folder;
    const std::string path = "system\\settings.dat";
    std::string error;
    ASSERT_TRUE(platform::ReplaceFile(path, testing::ChildSave(0), error)) << error;
    for (const DWORD saves : {1, 2, 3, 5, 8, 13, 21}) {
        SCOPED_TRACE(saves);
        {
            Child child("save", path);
            ASSERT_TRUE(child.Started());
            // The child is somewhere in its next save when the last byte of these comes.
            ASSERT_TRUE(child.Heard(saves));
            child.Kill();
        }
        const std::optional<std::string> bytes = ReadAll(path);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(*bytes == testing::ChildSave(0) || *bytes == testing::ChildSave(1))
            << bytes->size() << " bytes";
        // What the killed save left beside the file does not stop the next one.
        ASSERT_TRUE(platform::ReplaceFile(path, testing::ChildSave(0), error)) << error;
        EXPECT_EQ(ReadAll(path), testing::ChildSave(0));
    }
}

TEST(WindowsFiles, ALockHeldByAnotherCopyIsBusyUntilThatCopyIsKilled) {
    GameFolder folder;
    Child child("hold", "levels");
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.Heard(4));

    const FolderLock waited = FolderLock::Take("levels", 50ms);
    EXPECT_FALSE(waited.Held());
    EXPECT_TRUE(waited.Busy());
    EXPECT_EQ(waited.Reason(), "another copy of the game is changing it");

    // A copy that is killed holds nothing: the lock is there for the next taker at once.
    child.Kill();
    const FolderLock taken = FolderLock::Take("levels", 0ms);
    EXPECT_TRUE(taken.Held()) << taken.Reason();
}

bool AnyName(std::string_view) {
    return true;
}

TEST(WindowsFiles, APlayerFolderNamedInCyrillicHoldsEveryKindOfFile) {
    GameFolder folder;
    ASSERT_NE(CreateDirectoryW(Widen(kAnna).c_str(), nullptr), 0);
    const std::string settings = kAnna + "\\settings.dat";
    std::string error;
    ASSERT_TRUE(platform::ReplaceFile(settings, "first", error)) << error;
    ASSERT_TRUE(platform::ReplaceFile(settings, "second", error)) << error;
    EXPECT_EQ(ReadAll(settings), "second");
    // The name on the disk is hers, not her name's bytes read in another code page.
    EXPECT_NE(GetFileAttributesW(L"\u0410\u043d\u043d\u0430\\settings.dat"),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(platform::FileExists(settings));
    // An installed game finds her copy in front of its own.
    const platform::GameFolders folders(kAnna, "levels");
    EXPECT_EQ(folders.ForReading("settings.dat"), settings);
    EXPECT_TRUE(folders.Exists("settings.dat"));

    platform::FileChanges changes(kAnna + "\\journal");
    changes.Copy(kAnna + "\\copy.dat", settings);
    changes.Write(settings, "third");
    ASSERT_TRUE(changes.Apply(error)) << error;
    EXPECT_EQ(ReadAll(kAnna + "\\copy.dat"), "second");
    EXPECT_EQ(ReadAll(settings), "third");
    ASSERT_TRUE(platform::ReplaceFile(kAnna + "\\copy.dat.new", "left over", error)) << error;
    ASSERT_TRUE(platform::FinishChanges(kAnna, "journal", AnyName, error)) << error;
    EXPECT_FALSE(platform::FileExists(kAnna + "\\copy.dat.new"));

    // The hall of fame's update holds her folder while it writes.
    bool heldMeanwhile = false;
    bool keptAnswer = false;
    platform::UpdateSharedFile(
        kAnna + "\\hall.dat", 0ms,
        [&] {
            heldMeanwhile = FolderLock::Take(kAnna, 0ms).Busy();
            return platform::ReplaceFile(kAnna + "\\hall.dat", "ann 100", error);
        },
        [&](bool kept) { keptAnswer = kept; });
    EXPECT_TRUE(heldMeanwhile);
    EXPECT_TRUE(keptAnswer);
    EXPECT_EQ(ReadAll(kAnna + "\\hall.dat"), "ann 100");
    const FolderLock after = FolderLock::Take(kAnna, 0ms);
    EXPECT_TRUE(after.Held()) << after.Reason();
}

TEST(WindowsFiles, OnlyAFileOnTheDiskOpens) {
    GameFolder folder;
    const std::wstring pipeName =
        L"\\\\.\\pipe\\lapinor-files-" + std::to_wstring(GetCurrentProcessId());
    HANDLE pipe =
        CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const std::string names[] = {"NUL",         "CON",    "COM1",
                                 "levels\\NUL", "levels", platform::Narrow(pipeName)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        InputFile file = InputFile::Open(name);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(file.Reason().empty());
        EXPECT_FALSE(platform::FileExists(name));
    }
    EXPECT_EQ(InputFile::Open("NUL").Reason(), "not a regular file");
    EXPECT_EQ(InputFile::Open("levels").Reason(), "not a regular file");
    CloseHandle(pipe);
}

// A range another process has locked cannot be read: the read fails with the system's words, and
// a change copying the file takes back what it wrote, as a full disk would make it.
TEST(WindowsFiles, ALockedFileFailsItsReadAndTheChangeThatCopiesIt) {
    GameFolder folder;
    folder.Write("levels/a", "old a");
    folder.Write("levels/locked", "kept from reading");
    HANDLE holder = CreateFileW(L"levels\\locked", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    ASSERT_NE(LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole), 0);

    InputFile file = InputFile::Open("levels/locked");
    ASSERT_TRUE(file.IsOpen()) << file.Reason();
    std::array<char, 16> block{};
    EXPECT_EQ(file.Read(block), std::nullopt);
    EXPECT_EQ(file.Reason(), platform::SystemMessage(ERROR_LOCK_VIOLATION));

    platform::FileChanges changes;
    changes.Write("levels/a", "new a");
    changes.Copy("levels/b", "levels/locked");
    changes.Write("levels/c", "new c");
    std::string error;
    EXPECT_FALSE(changes.Apply(error));
    EXPECT_NE(error.find("levels/b: "), std::string::npos) << error;
    EXPECT_NE(error.find(platform::SystemMessage(ERROR_LOCK_VIOLATION)), std::string::npos)
        << error;
    EXPECT_EQ(folder.Read("levels/a"), "old a");
    for (const char* gone : {"levels/a.new", "levels/b", "levels/b.new", "levels/c"}) {
        EXPECT_FALSE(platform::FileExists(gone)) << gone;
    }
    UnlockFileEx(holder, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(holder);
}

std::wstring RoamingAppData() {
    wchar_t* folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) {
        path = folder;
    }
    CoTaskMemFree(folder);
    return path;
}

TEST(WindowsFolders, ThePlayersFolderIsLapinorInRoamingAppDataTypedAsExplorerTakesIt) {
    const std::string roaming = platform::Narrow(RoamingAppData());
    ASSERT_FALSE(roaming.empty());
    const std::string player = platform::PlayerDataFolder("lapinor");
    EXPECT_EQ(player, roaming + "\\Lapinor");
    EXPECT_EQ(platform::FolderAsTyped(player), "%APPDATA%\\Lapinor");
    for (const std::string& elsewhere :
         {std::string("C:\\Games\\Lapinor"), roaming + "2\\Lapinor"}) {
        EXPECT_EQ(platform::FolderAsTyped(elsewhere), elsewhere);
    }
}

TEST(WindowsFolders, TheExecutablesPathLeadsToThisProgram) {
    const std::string executable = platform::ExecutablePath();
    EXPECT_TRUE(executable.ends_with("\\lapinor_windows_tests.exe")) << executable;
    EXPECT_TRUE(platform::FileExists(executable)) << executable;
}

}  // namespace
}  // namespace lapinor
