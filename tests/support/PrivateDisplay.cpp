/*
 * Runs Xvfb as a child process, learns the display number it chose through a pipe, and kills it on
 * request or on destruction. When a step fails the name stays empty.
 */
#include "support/PrivateDisplay.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

extern char** environ;

// The server writes its number on the pipe it is given as descriptor 3.
PrivateDisplay::PrivateDisplay(int width, int height)
{
    int announcement[2];
    if (pipe(announcement) != 0)
        return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The read end first: it may have the number the server is to write on.
    posix_spawn_file_actions_addclose(&files, announcement[0]);
    posix_spawn_file_actions_adddup2(&files, announcement[1], 3);
    std::vector<std::string> arguments{
        "Xvfb", "-displayfd", "3", "-nolisten",
        "tcp",  "-screen",    "0", std::to_string(width) + "x" + std::to_string(height) + "x24"};
    // The spawn call wants a null-terminated array of writable pointers; they point into the
    // strings above, which must stay unchanged until it returns.
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    if (posix_spawnp(&server_, "Xvfb", &files, nullptr, pointers.data(), environ) != 0)
        server_ = -1;
    posix_spawn_file_actions_destroy(&files);
    // With this copy closed, a server that dies early ends the read below at once.
    close(announcement[1]);
    std::string number;
    pollfd end{announcement[0], POLLIN, 0};
    char chunk[64];
    // The number may come in pieces, so reading goes on to the line end, waiting up to 20 seconds
    // for each piece: "99\n" gives ":99".
    while (server_ > 0 && number.find('\n') == std::string::npos && poll(&end, 1, 20000) > 0) {
        const ssize_t got = read(announcement[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        number.append(chunk, static_cast<std::size_t>(got));
    }
    close(announcement[0]);
    if (number.find('\n') != std::string::npos)
        name_ = ":" + number.substr(0, number.find('\n'));
}

PrivateDisplay::~PrivateDisplay()
{
    Kill();
}

void PrivateDisplay::Kill()
{
    if (server_ <= 0)
        return;
    ::kill(server_, SIGKILL);
    // Collects the dead child, trying again after a signal; the -1 then makes a second call do
    // nothing.
    while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) { }
    server_ = -1;
}
