#include "platform/desktop/Desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

extern char** environ;

namespace lapinor::platform {
namespace {

void WriteNote(const std::string& note) {
    std::size_t written = 0;
    while (written < note.size()) {
        const ssize_t n = write(STDERR_FILENO, note.data() + written, note.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

bool EndedWell(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A double start: a short-lived go-between child starts a watcher and ends at once, and the game
// waits only for that go-between. The watcher starts the program, tells the game through a pipe
// whether it started, and waits for it to end, to say so on stderr when it fails; being the
// go-between's child it is handed to the system's reaper, and the program with it, so neither
// lingers as a zombie however long it runs, and the game needs neither a SIGCHLD handler (which
// would change how every other wait in the process behaves) nor a list of children to poll.
bool StartDetached(const std::string& program, const std::string& argument,
                   const std::string& failureNote) {
    // Everything that allocates is prepared before the fork; the children only spawn, wait,
    // write and exit.
    std::string file = program;
    std::string arg = argument;
    std::vector<char*> argv{file.data(), arg.data(), nullptr};

    int answers[2];
    if (pipe2(answers, O_CLOEXEC) != 0) {
        WriteNote(failureNote);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    const bool actionsMade = posix_spawn_file_actions_init(&actions) == 0;
    const bool attributesMade = actionsMade && posix_spawnattr_init(&attributes) == 0;
    if (!attributesMade) {
        if (actionsMade) posix_spawn_file_actions_destroy(&actions);
        close(answers[0]);
        close(answers[1]);
        WriteNote(failureNote);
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
        const pid_t watcher = fork();
        if (watcher != 0) _exit(watcher > 0 ? 0 : 1);
        pid_t viewer = 0;
        const bool spawned =
            posix_spawnp(&viewer, file.c_str(), &actions, &attributes, argv.data(), environ) == 0;
        const char answer = spawned ? 1 : 0;
        (void)!write(answers[1], &answer, 1);
        // Nothing of the game's stays open in the watcher but its stderr.
        close_range(3, ~0U, 0);
        if (spawned && !EndedWell(viewer)) WriteNote(failureNote);
        _exit(0);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(answers[1]);
    bool running = middle > 0 && EndedWell(middle);
    // The watcher answers once the program is started or has failed to; a watcher gone without a
    // word (or never made) leaves the pipe empty.
    char answer = 0;
    ssize_t got = 0;
    while (running && (got = read(answers[0], &answer, 1)) < 0 && errno == EINTR) {
    }
    close(answers[0]);
    const bool started = running && got == 1 && answer == 1;
    if (!started) WriteNote(failureNote);
    return started;
}

bool OpenWithDesktop(const std::string& absolutePath) {
    return StartDetached("xdg-open", absolutePath,
                         "lapinor: no viewer could show " + absolutePath + "\n");
}

}  // namespace lapinor::platform
