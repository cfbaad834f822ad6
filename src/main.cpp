#include <csignal>
#include <cstdio>
#include <string>

#include "app/Application.h"
#include "platform/AudioOutput.h"
#include "platform/SdlWindow.h"

int main() {
    // Past a file-size limit a write should fail and the save say so, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    auto window = lapinor::platform::SdlWindow::Open(error);
    if (!window) {
        std::fprintf(stderr, "lapinor: no display to open the game window on (%s)\n",
                     error.c_str());
        return 1;
    }
    lapinor::Application app(*window);
    app.Start();
    // The first frame goes up before the sound device is looked for, which can take a while on a
    // machine without one. Without a sound device the game runs silent and says nothing.
    bool done = false;
    app.OnIdle(done);
    std::string noSound;
    app.audioOutput = lapinor::platform::SdlAudioOutput::Open(app.mixer, noSound);
    app.Run();
    return 0;
}
