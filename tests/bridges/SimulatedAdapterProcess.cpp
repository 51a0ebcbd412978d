/*
 * Runs the adapter as a child process and reports what it heard. The constructor learns the port's
 * name from the child's standard output and then closes that pipe; everything later comes from the
 * log file in the scratch folder, which can be read even after the child has ended. The process id
 * is shared by the constructor, Ended and the destructor, and turns to -1 once Ended has reaped
 * the child.
 */
#include "SimulatedAdapterProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

std::string SimulatedAdapterPath()
{
    return GPIBSIM_ADAPTER_PATH;
}

std::string AdapterBridgeDir()
{
    return ADAPTER_BRIDGE_DIR;
}

SimulatedAdapterProcess::SimulatedAdapterProcess(const std::vector<std::string>& options, const std::string& bench)
{
    std::vector<std::string> arguments{SimulatedAdapterPath(), "--log", folder_.PathOf("heard.log").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // These pointers lead into the strings of `arguments`, which must not grow or change until the
    // child is spawned.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The inherited GPIBSIM_BENCH is left out below, so the child sees just this one, even when
    // `bench` is empty.
    std::vector<std::string> environment{"GPIBSIM_BENCH=" + bench};
    for (char** entry = environ; *entry; ++entry)
        if (!std::string_view(*entry).starts_with("GPIBSIM_BENCH="))
            environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("no pipe for gpibsim-adapter");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, output[0]);
    posix_spawn_file_actions_addclose(&files, output[1]);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // While the parent held this end open, a child that died before naming its port would not show
    // as end of file, and the loop would sit out its time limit.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    processId_ = child;
    // The first line is the port's name.
    std::string text;
    while (text.find('\n') == std::string::npos) {
        pollfd ready{output[0], POLLIN, 0};
        char chunk[256];
        // The 5000 ms apply to each wait, not to the whole line.
        if (poll(&ready, 1, 5000) <= 0)
            break;
        const ssize_t got = read(output[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    close(output[0]);
    if (text.find('\n') == std::string::npos) {
        // A constructor that throws gets no destructor call, so the child has to be ended and
        // reaped here.
        kill(processId_, SIGTERM);
        waitpid(processId_, nullptr, 0);
        throw std::runtime_error("gpibsim-adapter named no port");
    }
    port_ = text.substr(0, text.find('\n'));
}

SimulatedAdapterProcess::~SimulatedAdapterProcess()
{
    if (processId_ > 0 && !Ended()) {
        kill(processId_, SIGTERM);
        waitpid(processId_, nullptr, 0);
    }
}

bool SimulatedAdapterProcess::Ended()
{
    if (processId_ <= 0)
        return true;
    // WNOHANG gives 0 while the child runs. Once it is reaped the id is forgotten, because the
    // system may hand the number to another process that the destructor would then signal.
    if (waitpid(processId_, nullptr, WNOHANG) == processId_)
        processId_ = -1;
    return processId_ <= 0;
}

std::vector<std::string> SimulatedAdapterProcess::Heard() const
{
    // The adapter logs a line after the bridge has written it, and the bridge
    // waits for no answer to most: the log is read once it has stood still.
    const std::filesystem::path log = folder_.PathOf("heard.log");
    std::uintmax_t size = 0;
    // Three equal sizes in a row, 50 ms apart, count as standing still. A log that keeps growing
    // or cannot be found is given up after 100 rounds, about 5 seconds.
    for (int quiet = 0, round = 0; quiet < 3 && round < 100; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code error;
        const std::uintmax_t now = std::filesystem::file_size(log, error);
        quiet = !error && now == size ? quiet + 1 : 0;
        size = error ? 0 : now;
    }
    return ReadLines(log);
}

std::vector<std::string> SimulatedAdapterProcess::HeardAfterSetup() const
{
    const std::vector<std::string> lines = Heard();
    const auto setupEnd = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& line) { return line.starts_with("++read_tmo_ms"); });
    // Only the first such line ends the setup; later changes of the time-out stay in the result.
    // Without one the result is empty.
    return setupEnd == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(setupEnd + 1, lines.end());
}
