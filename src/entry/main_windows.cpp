// The game on Windows: a window of its own, WASAPI's sound, and the player's files where an
// installed or an unpacked game keeps them.
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/LanguageChoice.h"
#include "app/Shell.h"
#include "platform/AudioOutput.h"
#include "platform/windows/WasapiOutput.h"
#include "platform/windows/Wide.h"
#include "platform/windows/Win32Window.h"
#include "platform/windows/WindowsFolders.h"

namespace {

// The words after the program's name, as UTF-8: Windows hands them over in UTF-16, and a
// picture's path may name any letter.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words != nullptr && i < count; ++i) {
        arguments.push_back(lapinor::platform::Narrow(words[i]));
    }
    LocalFree(words);
    return arguments;
}

// A windowed program has no console of its own. Asked for help, the version or a level command
// from a command prompt, it writes to that prompt's console; where its output already goes
// somewhere (a pipe, a file) it stays there.
void WriteToTheCallersConsole() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE &&
        GetFileType(output) != FILE_TYPE_UNKNOWN) {
        return;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::FILE* ignored = nullptr;
    freopen_s(&ignored, "CONOUT$", "w", stdout);
    freopen_s(&ignored, "CONOUT$", "w", stderr);
}

// The language of the player's Windows: Russian for a Russian interface, English for any other.
lapinor::ui::Language LanguageOfTheUserInterface() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) == 0) {
        return lapinor::ui::Language::russian;
    }
    return lapinor::LanguageForPage({}, lapinor::platform::Narrow(name));
}

}  // namespace

int main() {
    // The shell (the read-me's viewer) and the picture and sound decoders are COM's; the game's
    // own thread is an apartment of its own, as the shell asks.
    // It is never left: the process ends with it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::vector<std::string> words = Arguments();
    if (!words.empty()) WriteToTheCallersConsole();
    const std::vector<std::string_view> arguments(words.begin(), words.end());
    lapinor::WindowRequest windowRequest;
    if (auto status = lapinor::RunCommandLine(arguments, windowRequest,
                                              lapinor::platform::FindWindowsGameFolders)) {
        std::fflush(stdout);
        return *status;
    }

    std::string problem;
    lapinor::platform::GameFolders folders = lapinor::platform::FindWindowsGameFolders(problem);
    if (!problem.empty()) std::fprintf(stderr, "lapinor: %s\n", problem.c_str());

    std::string error;
    auto window = lapinor::platform::Win32Window::Open(error);
    if (!window) {
        std::fprintf(stderr, "lapinor: cannot open the game window (%s)\n", error.c_str());
        return 1;
    }
    lapinor::Application app(*window, std::move(folders));
    app.language = LanguageOfTheUserInterface();
    app.windowRequest = windowRequest;
    app.Start();
    // Windows ending the session (the player logging off, the machine shutting down) ends the
    // game as a lost display does: what is unsaved is saved first.
    window->OnDisplayLost([&app] { lapinor::SaveBeforeLosingTheDisplay(app); });
    // The sound device is looked for once the first frame is up, as on the desktop. Without a
    // sound device the game runs silent and says nothing.
    std::string noSound;
    app.audioOutput = lapinor::platform::WasapiOutput::Open(app.sound.mixer, noSound);
    app.Run();
    return 0;
}
