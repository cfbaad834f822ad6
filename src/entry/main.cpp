#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/InstallMode.h"
#include "app/LanguageChoice.h"
#include "app/Shell.h"
#include "platform/AudioOutput.h"
#include "platform/desktop/SdlAudioOutput.h"
#include "platform/desktop/SdlWindow.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write should fail and the save say so, not end the game; a new
    // level is then refused and the levels stay as they were.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    lapinor::WindowRequest windowRequest;
    if (auto status = lapinor::RunCommandLine(arguments, windowRequest)) return *status;

    std::string problem;
    lapinor::platform::GameFolders folders = lapinor::FindGameFolders(problem);
    if (!problem.empty()) std::fprintf(stderr, "lapinor: %s\n", problem.c_str());

    std::string error;
    auto window = lapinor::platform::SdlWindow::Open(error);
    if (!window) {
        std::fprintf(stderr, "lapinor: no display to open the game window on (%s)\n",
                     error.c_str());
        return 1;
    }
    lapinor::Application app(*window, std::move(folders));
    app.language = lapinor::LanguageFromEnvironment();
    app.windowRequest = windowRequest;
    app.Start();
    window->OnDisplayLost([&app] { lapinor::SaveBeforeLosingTheDisplay(app); });
    // The sound device is looked for once the first frame is up, as it can take a while on a
    // machine without one. Without a sound device the game runs silent and says nothing.
    std::string noSound;
    app.audioOutput = lapinor::platform::SdlAudioOutput::Open(app.sound.mixer, noSound);
    app.Run();
    return 0;
}
