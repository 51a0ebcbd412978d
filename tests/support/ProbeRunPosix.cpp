/*
 * Starts a program as a child process and gathers what it writes. Start only picks the probe and
 * its settings; Spawn does the work: it builds the environment and arguments, ties the child's
 * standard output and error to two pipes, reads both until they close, then collects the exit
 * status and hands the texts to TakeOutput. The caller's callback runs in the midst of the
 * reading, on the same thread.
 */
#include "support/ProbeRun.h"

#include "ProbeRunOutput.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace {

constexpr const char* ProbePath = VOSTREL_BINARY_DIR "/tests/vostrel_probe";

// This process's environment with the given variables set anew.
std::vector<std::string> ProbeEnvironment(const ProbeRun::Settings& settings)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        bool replaced = false;
        for (const auto& [name, value] : settings)
            replaced = replaced || variable.substr(0, variable.find('=')) == name;
        if (!replaced)
            environment.emplace_back(variable);
    }
    // An empty value is still set here, as "NAME=".
    for (const auto& [name, value] : settings)
        environment.push_back(name + "=" + value);
    return environment;
}

// The pointers lead into `texts`, which must outlive them unchanged; the closing null ends the
// list, as posix_spawn needs for arguments and environment.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads the program's standard output and error until both are closed, calling
// `onRunning` once either holds the line `readyLine`.
void ReadUntilClosed(int output, int errors, std::string& outputText, std::string& errorText,
                     const std::string& readyLine, const std::function<void()>& onRunning)
{
    bool runningSeen = false;
    pollfd ends[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
    std::string* texts[2] = {&outputText, &errorText};
    while (ends[0].fd >= 0 || ends[1].fd >= 0) {
        // Waiting on both pipes at once keeps a child that fills one of them from blocking while
        // the other is read. There is no time limit.
        if (poll(ends, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up is reported in revents even though only POLLIN was asked for; the read
            // below then finds the end.
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            char chunk[4096];
            const ssize_t got = read(ends[i].fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            // Zero means that no writer is left. The -1 makes poll pass over this entry and lets
            // the outer loop end.
            if (got <= 0) {
                close(ends[i].fd);
                ends[i].fd = -1;
                continue;
            }
            texts[i]->append(chunk, static_cast<std::size_t>(got));
        }
        // The whole text is searched, as a line may come split over two chunks. Nothing is read
        // while onRunning runs.
        if (!runningSeen && (HoldsLine(outputText, readyLine) || HoldsLine(errorText, readyLine))) {
            runningSeen = true;
            if (onRunning)
                onRunning();
        }
    }
}

}  // namespace

ProbeRun ProbeRun::Start(const std::vector<std::string>& actions, const std::string& libraryPath,
                         const std::string& bench, const std::string& log, const std::string& workingDirectory,
                         const std::function<void(int processId)>& whileRunning, const Settings& environmentAdded)
{
    return Spawn(ProbePath, actions, ProbeSettings(libraryPath, bench, log, environmentAdded), workingDirectory,
                 whileRunning);
}

ProbeRun ProbeRun::Spawn(const std::string& program, const std::vector<std::string>& programArguments,
                         const Settings& settings, const std::string& workingDirectory,
                         const std::function<void(int processId)>& whileRunning, const std::string& readyLine)
{
    std::vector<std::string> environment = ProbeEnvironment(settings);
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), programArguments.begin(), programArguments.end());

    ProbeRun run;
    int output[2];
    int errors[2];
    if (pipe(output) != 0)
        return run;
    if (pipe(errors) != 0) {
        close(output[0]);
        close(output[1]);
        return run;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child carries these actions out in order, so the pipe ends are copied to 1 and 2 before
    // the originals are closed.
    posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, errors[1], STDERR_FILENO);
    for (const int end : {output[0], output[1], errors[0], errors[1]})
        posix_spawn_file_actions_addclose(&files, end);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&files, workingDirectory.c_str());
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, program.c_str(), &files, nullptr, Pointers(arguments).data(), Pointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    // The parent's write ends must go before the reading starts, or the pipes would never report
    // their end.
    close(output[1]);
    close(errors[1]);
    if (spawned != 0) {
        close(output[0]);
        close(errors[0]);
        return run;
    }

    std::string outputText;
    std::string errorText;
    // The child is not yet waited for, so its process id cannot have passed to another process
    // when the callback gets it.
    ReadUntilClosed(output[0], errors[0], outputText, errorText, readyLine, [&] {
        if (whileRunning)
            whileRunning(child);
    });
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // A child that exits with 2 gives true, 2 and 0; one ended by signal 6 gives false, -1 and 6.
    run.exitedNormally = WIFEXITED(status);
    run.exitStatus = run.exitedNormally ? WEXITSTATUS(status) : -1;
    run.endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    TakeOutput(run, outputText, errorText);
    return run;
}
