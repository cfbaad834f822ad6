#include "app/CommandLine.h"

#include <cstdio>
#include <string>

namespace lapinor {

namespace {

constexpr const char* kVersion = "1.6b";

constexpr const char* kHelp =
    "Usage: lapinor [OPTION]\n"
    "A snake eats rabbits on a 24 x 16 board, and every rabbit eaten uncovers one cell of a\n"
    "hidden picture.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Started in a folder that holds a levels folder, the game reads and keeps all its files\n"
    "there. Otherwise it plays its installed pictures, skins and sounds, and keeps the settings,\n"
    "the hall of fame and any levels or skins you add in $XDG_DATA_HOME/lapinor\n"
    "(~/.local/share/lapinor when that is not set).\n";

}  // namespace

std::optional<int> RunCommandLine(std::span<const std::string_view> arguments) {
    if (arguments.empty()) return std::nullopt;
    const std::string_view word = arguments.front();
    const bool known = word == "--help" || word == "--version";
    if (!known || arguments.size() > 1) {
        const std::string unexpected(known ? arguments[1] : word);
        std::fprintf(stderr, "lapinor: unexpected '%s'\nTry 'lapinor --help' for more.\n",
                     unexpected.c_str());
        return 2;
    }
    if (word == "--help") {
        std::fputs(kHelp, stdout);
    } else {
        std::printf("lapinor %s\n", kVersion);
    }
    return 0;
}

}  // namespace lapinor
