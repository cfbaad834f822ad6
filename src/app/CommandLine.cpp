/*
 * Sorts out the words the program was started with: either a command runs and its status comes
 * back, or nothing comes back and the game is to open its window as the request says. The first
 * word picks the path. Window words are read together by one function, and any other word is
 * looked up in a table that checks how many words follow before it calls the handler. Status 0
 * means done, 1 that a command or its output failed, 2 that the words themselves were wrong.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "app/InstallMode.h"
#include "data/LevelTools.h"
#include "data/WindowFile.h"
#include "platform/GameFolders.h"

namespace lapinor {

namespace {

constexpr const char* kVersion = "1.6b";

constexpr const char* kHelp =
    "Usage: lapinor [OPTION]\n"
    "A snake eats rabbits on a 24 x 16 board, and every rabbit eaten uncovers one cell of a\n"
    "hidden picture.\n"
    "\n"
    "  --add-level PICTURE...  make each JPEG or PNG picture a new level after the last one,\n"
    "                          cut to fill the board\n"
    "  --list-levels           list the levels: number, file and size\n"
    "  --remove-level N        remove level N; the levels after it move down a number\n"
    "  --window=WIDTHxHEIGHT   play in a window of that size, for this run only\n"
    "  --fullscreen            play on the whole screen, for this run only\n"
    "  --help                  show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "Started in a folder that holds a levels folder, the game reads and keeps all its files\n"
    "there. Otherwise it plays its installed pictures, skins and sounds, and keeps the settings,\n"
    "the hall of fame and any levels or skins you add in $XDG_DATA_HOME/lapinor\n"
    "(~/.local/share/lapinor when that is not set). The window opens as the last game left it,\n"
    "size and whole screen alike, unless --window or --fullscreen say otherwise.\n";

using Words = std::span<const std::string_view>;

// Takes arguments it has no use for because every handler in the option table shares one
// signature.
int ShowHelp(Words, FolderFinder) {
    std::fputs(kHelp, stdout);
    return 0;
}

int ShowVersion(Words, FolderFinder) {
    std::printf("lapinor %s\n", kVersion);
    return 0;
}

// A level command's outcome: its report on stdout, or its one line on stderr and status 1.
int Finish(bool done, const std::string& report, const std::string& error) {
    if (!done) {
        std::fprintf(stderr, "lapinor: %s\n", error.c_str());
        return 1;
    }
    std::fputs(report.c_str(), stdout);
    return 0;
}

// A problem with the folders is only reported on stderr; the command still goes on with the
// folders it was given.
platform::GameFolders LevelFolders(FolderFinder findFolders) {
    std::string problem;
    platform::GameFolders folders = findFolders(problem);
    if (!problem.empty()) std::fprintf(stderr, "lapinor: %s\n", problem.c_str());
    return folders;
}

int AddLevelsCommand(Words pictures, FolderFinder findFolders) {
    std::string report, error;
    const bool done = AddLevels(LevelFolders(findFolders), pictures, report, error);
    return Finish(done, report, error);
}

int ListLevelsCommand(Words, FolderFinder findFolders) {
    std::string report, error;
    const bool done = ListLevels(LevelFolders(findFolders), report, error);
    return Finish(done, report, error);
}

int RemoveLevelCommand(Words words, FolderFinder findFolders) {
    // Taking the front word is sound only because the table demands exactly one word for this
    // option.
    const std::string_view word = words.front();
    std::int32_t number = 0;
    const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be the number: "3x" stops at the x and is refused, as is a number too
    // large for 32 bits. "-3" does parse, so RemoveLevel gets negative numbers too.
    if (failure != std::errc() || end != word.data() + word.size()) {
        std::fprintf(stderr, "lapinor: '%s' is not a level number\n", std::string(word).c_str());
        return 2;
    }
    std::string report, error;
    const bool done = RemoveLevel(LevelFolders(findFolders), number, report, error);
    return Finish(done, report, error);
}

// Every option, with how many words may follow it.
struct Option {
    std::string_view word;
    std::size_t fewestWords;
    std::size_t mostWords;
    // Completes the "needs ..." message, so it stays empty where no word is required.
    const char* wordsWanted;
    int (*run)(Words, FolderFinder);
};

constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

// The help text is written separately, so an option added here has to be added there as well.
constexpr Option kOptions[] = {
    {"--help", 0, 0, "", ShowHelp},
    {"--version", 0, 0, "", ShowVersion},
    {"--add-level", 1, kAny, "one picture at least", AddLevelsCommand},
    {"--list-levels", 0, 0, "", ListLevelsCommand},
    {"--remove-level", 1, 1, "a level number", RemoveLevelCommand},
};

// What a command printed must reach its reader: output that could not be written (a full disk,
// a closed pipe) fails the command, even when the command itself did what it was asked.
int OutputWritten(int status) {
    // Printed text may still sit in the buffer, so a full disk may show only at the flush; the
    // error flag also catches a write that failed earlier.
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (written) return status;
    std::fprintf(stderr, "lapinor: cannot write the output: %s\n", std::strerror(errno));
    return status == 0 ? 1 : status;
}

// Returns the status as well, so that a caller can complain and leave in one statement.
int Complain(const char* what) {
    std::fprintf(stderr, "lapinor: %s\nTry 'lapinor --help' for more.\n", what);
    return 2;
}

constexpr std::string_view kWindowOption = "--window=";
constexpr std::string_view kFullscreenOption = "--fullscreen";

// Reads a number off the front of the text and drops its digits, leaving what follows for the
// caller. When the number is out of range the text stays whole, but the side has already been
// overwritten.
bool TakeSide(std::string_view& text, std::int32_t least, std::int32_t most, std::int32_t& side) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (failure != std::errc() || end == text.data() || side < least || side > most) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// "800x600": a size the window can take, from half the frame up.
bool ParseWindowSize(std::string_view text, Size& size) {
    // The order matters: for "800x600" the x is at the front only once 800 has been taken.
    if (!TakeSide(text, kLeastWindow.width, kLargestWindow.width, size.width) ||
        !text.starts_with('x')) {
        return false;
    }
    text.remove_prefix(1);
    // Nothing may follow the height, so "800x600x" is refused.
    return TakeSide(text, kLeastWindow.height, kLargestWindow.height, size.height) && text.empty();
}

// The words that say how the window opens, each at most once; a status when one is wrong.
std::optional<int> ReadWindowWords(Words words, WindowRequest& window) {
    bool sized = false;
    // Either window word gives up the remembered window, so "--fullscreen" alone keeps the default
    // size of a fresh request.
    window.remembered = false;
    for (const std::string_view word : words) {
        // A repeated word fails its own test here and falls through to the last branch, which
        // reports it as unexpected.
        if (word == kFullscreenOption && !window.fullscreen) {
            window.fullscreen = true;
        } else if (word.starts_with(kWindowOption) && !sized) {
            sized = true;
            if (!ParseWindowSize(word.substr(kWindowOption.size()), window.size)) {
                return Complain((std::string(word) + ": not a window size of " +
                                 std::to_string(kLeastWindow.width) + "x" +
                                 std::to_string(kLeastWindow.height) + " or more")
                                    .c_str());
            }
        } else {
            return Complain(("unexpected '" + std::string(word) + "'").c_str());
        }
    }
    return std::nullopt;
}

}  // namespace

// The arguments start after the program's name. The folder finder is called only by the level
// commands, so help, version and window words never look for folders.
std::optional<int> RunCommandLine(std::span<const std::string_view> arguments,
                                  WindowRequest& window, FolderFinder findFolders) {
    window = WindowRequest{};
    window.remembered = true;
    if (arguments.empty()) return std::nullopt;
    const std::string_view word = arguments.front();
    if (word == kFullscreenOption || word.starts_with(kWindowOption)) {
        return ReadWindowWords(arguments, window);
    }
    const Words rest = arguments.subspan(1);
    for (const Option& option : kOptions) {
        if (option.word != word) continue;
        if (rest.size() < option.fewestWords) {
            return Complain((std::string(word) + " needs " + option.wordsWanted).c_str());
        }
        if (rest.size() > option.mostWords) {
            // Names the first word too many: after "--remove-level 3 4" the most is 1, and index 1
            // holds "4".
            return Complain(("unexpected '" + std::string(rest[option.mostWords]) + "'").c_str());
        }
        return OutputWritten(option.run(rest, findFolders));
    }
    return Complain(("unexpected '" + std::string(word) + "'").c_str());
}

}  // namespace lapinor
