#include <cstdio>
#include <string>

#include "app/Application.h"
#include "platform/AudioOutput.h"
#include "platform/SdlWindow.h"

int main() {
    std::string error;
    auto window = lapinor::platform::SdlWindow::Open(error);
    if (!window) {
        std::fprintf(stderr, "lapinor: no display to open the game window on (%s)\n",
                     error.c_str());
        return 1;
    }
    lapinor::Application app(*window);
    // Without a sound device the game runs silent; there is nothing to tell the player.
    std::string noSound;
    app.audioOutput = lapinor::platform::SdlAudioOutput::Open(app.mixer, noSound);
    app.Start();
    app.Run();
    return 0;
}
