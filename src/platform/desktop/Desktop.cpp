#include "platform/desktop/Desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

extern char** environ;

namespace lapinor::platform {

// A double start: a short-lived go-between child starts the program and ends at once, and the
// game waits only for that go-between. The program is thereby handed to the system's reaper
// instead of the game, so it never lingers as a zombie however long it runs, and the game needs
// neither a SIGCHLD handler (which would change how every other wait in the process behaves)
// nor a list of children to poll.
bool StartDetached(const std::string& program, const std::string& argument) {
    // Everything that allocates is prepared before the fork; the go-between only spawns and exits.
    std::string file = program;
    std::string arg = argument;
    std::vector<char*> argv{file.data(), arg.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // The game's window connection, audio device and files stay the game's.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // A viewer of its own session: it outlives the game and its terminal.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The game shrugs off a file-size limit; the viewer gets the usual behaviour back.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t middle = fork();
    if (middle == 0) {
        pid_t started = 0;
        int rc = posix_spawnp(&started, file.c_str(), &actions, &attributes, argv.data(), environ);
        _exit(rc == 0 ? 0 : 127);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (middle < 0) return false;

    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OpenWithDesktop(const std::string& absolutePath) {
    return StartDetached("xdg-open", absolutePath);
}

}  // namespace lapinor::platform
