#include "support/ProbeRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace {

constexpr const char* ProbePath = VOSTREL_BINARY_DIR "/tests/vostrel_probe";

// This process's environment with the given variables set anew.
std::vector<std::string> ProbeEnvironment(const std::vector<std::pair<std::string, std::string>>& settings)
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
    for (const auto& [name, value] : settings)
        environment.push_back(name + "=" + value);
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProbeRun ProbeRun::Start(const std::vector<std::string>& actions, const std::string& libraryPath,
                         const std::string& bench, const std::string& log, const std::string& workingDirectory)
{
    std::vector<std::string> environment = ProbeEnvironment({{"QT_QPA_PLATFORM", "offscreen"},
                                                             {"LD_LIBRARY_PATH", libraryPath},
                                                             {"GPIBSIM_BENCH", bench},
                                                             {"GPIBSIM_LOG", log}});
    std::vector<std::string> arguments{ProbePath};
    arguments.insert(arguments.end(), actions.begin(), actions.end());

    ProbeRun run;
    int output[2];
    if (pipe(output) != 0)
        return run;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, output[0]);
    posix_spawn_file_actions_addclose(&files, output[1]);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&files, workingDirectory.c_str());
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, ProbePath, &files, nullptr, Pointers(arguments).data(), Pointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return run;
    }

    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(output[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    run.exitedNormally = WIFEXITED(status);
    run.exitStatus = run.exitedNormally ? WEXITSTATUS(status) : -1;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start)
            run.output.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return run;
}

std::string SimulatorLibraryDir()
{
    return VOSTREL_BINARY_DIR "/simulator/lib";
}

std::string SimulatorVariantDir(const std::string& variant)
{
    return VOSTREL_BINARY_DIR "/simulator/" + variant;
}
