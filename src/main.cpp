#include <cstdio>
#include <string>

#include "app/Application.h"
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
    app.Start();
    app.Run();
    return 0;
}
