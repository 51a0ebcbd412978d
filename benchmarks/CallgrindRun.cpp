/*
 * Runs a program as a child under valgrind's callgrind tool and reads instruction totals from the
 * profiles it dumps into a temporary folder. Both public functions spawn the child the same way
 * and find its dumps by process id and dump number. One polls for the first dump and then kills
 * the child; the other waits for a normal exit and collects the dumps whose trigger is a client
 * request. The child is reaped before the folder is removed, so it writes no profile into a
 * vanished folder. Each run has its own folder and shares no mutable state with other runs.
 */
#include "CallgrindRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A program's start under callgrind is some fifty times slower than without.
constexpr auto TimeLimit = std::chrono::minutes(5);
// Sets how often the wait for a first frame looks for the dump. The count comes from the profile,
// so a longer interval delays the result without changing it.
constexpr auto PollInterval = std::chrono::milliseconds(20);

// Qt's hand-over of a window's painted contents to the display.
constexpr const char* FirstFrameTrigger = "--dump-after=QBackingStore::flush*";

// The folder that receives one run's profiles, removed with it.
class ProfileFolder {
public:
    ProfileFolder()
    {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and
        // the folder's real name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "vostrel-callgrind-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder for the profiles");
        path_ = pattern;
    }
    ~ProfileFolder()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor,
        // which may be running while another exception unwinds.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Copies this process's environment without the variables to be changed, then appends the new
// values. Dropping the old entries first keeps a name from occurring twice, where the program
// might find the old value. With a change of A to 2, "A=1" and "B=3" become "B=3" and "A=2".
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (!changes.contains(entry.substr(0, entry.find('='))))
            variables.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        variables.push_back(name + "=" + value);
    return variables;
}

// Makes the argument form that exec-style calls expect. The pointers refer to the strings' own
// storage, so `words` must outlive the result and stay unchanged while it is in use.
std::vector<char*> NullTerminated(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

pid_t SpawnUnderCallgrind(const std::string& program, const ProfileFolder& folder, const char* trigger,
                          const EnvironmentChanges& changes)
{
    // Valgrind replaces %p with the process id, which lets ProfileOf work out the file name from
    // the spawned child. Options must precede the program, since valgrind passes whatever follows
    // it on to the program.
    std::vector<std::string> words = {"valgrind", "--tool=callgrind",
                                      "--callgrind-out-file=" + (folder.Path() / "profile.%p").string()};
    if (trigger)
        words.emplace_back(trigger);
    words.push_back(program);
    std::vector<std::string> variables = ChangedEnvironment(changes);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // The temporary pointer arrays last until the end of this full expression, which covers the
    // call. The result is an error number of its own; errno is not used.
    const int failed = posix_spawnp(&child, "valgrind", &actions, nullptr, NullTerminated(words).data(),
                                    NullTerminated(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start valgrind: " + std::string(std::strerror(failed)));
    return child;
}

// A profile's trigger (after "desc: Trigger: ") and its total count, once the
// file is complete: callgrind writes the total as its last line.
struct Profile {
    std::string trigger;
    double instructions = 0;
    bool complete = false;
};

// Scans the file by line prefix. A file that cannot be opened, or has no totals line yet, comes
// back with `complete` false, so a caller can poll a profile that is still being written. A line
// "totals: 12345" gives 12345 instructions.
Profile ReadProfile(const fs::path& path)
{
    Profile profile;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        constexpr std::string_view triggerKey = "desc: Trigger: ";
        constexpr std::string_view totalsKey = "totals: ";
        if (line.starts_with(triggerKey)) {
            profile.trigger = line.substr(triggerKey.size());
        } else if (line.starts_with(totalsKey)) {
            profile.instructions = std::strtod(line.c_str() + totalsKey.size(), nullptr);
            profile.complete = true;
        }
    }
    return profile;
}

// Child 4711's first dump is "profile.4711.1"; numbering starts at 1.
fs::path ProfileOf(const ProfileFolder& folder, pid_t child, int dump)
{
    return folder.Path() / ("profile." + std::to_string(child) + "." + std::to_string(dump));
}

}  // namespace

double InstructionsToFirstFrame(const std::string& program, const EnvironmentChanges& changes)
{
    const ProfileFolder folder;
    const pid_t child = SpawnUnderCallgrind(program, folder, FirstFrameTrigger, changes);
    const fs::path firstDump = ProfileOf(folder, child, 1);
    const Clock::time_point deadline = Clock::now() + TimeLimit;
    for (;;) {
        // The file can exist before callgrind has finished it, so its presence alone is not enough
        // and an incomplete profile is read again on the next round.
        if (fs::exists(firstDump)) {
            const Profile profile = ReadProfile(firstDump);
            if (profile.complete) {
                // SIGKILL cannot be caught, so the program does no closing work. The waitpid that
                // follows reaps it, leaving no zombie and no writer in the folder.
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                return profile.instructions;
            }
        }
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs, and the child's id once it
        // has ended and been reaped. No kill is needed on this path.
        if (waitpid(child, &status, WNOHANG) == child)
            throw std::runtime_error(program + " ended before its first frame");
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            throw std::runtime_error(program + " showed no frame in time");
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

std::map<std::string, std::vector<double>> InstructionsOfMarkedParts(const std::string& program,
                                                                     const EnvironmentChanges& changes)
{
    const ProfileFolder folder;
    const pid_t child = SpawnUnderCallgrind(program, folder, nullptr, changes);
    int status = 0;
    // This wait has no time limit: TimeLimit applies only to the wait for a first frame.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed under callgrind");

    constexpr std::string_view marked = "Client Request: ";
    std::map<std::string, std::vector<double>> parts;
    // Walks the dumps in the order they were made, up to the first missing number. That order is
    // what puts each part's counts in the order of its runs.
    for (int dump = 1;; ++dump) {
        const fs::path path = ProfileOf(folder, child, dump);
        if (!fs::exists(path))
            break;
        const Profile profile = ReadProfile(path);
        // Dumps with another cause are skipped. A trigger "Client Request: click" files its count
        // under "click".
        if (profile.trigger.starts_with(marked))
            parts[profile.trigger.substr(marked.size())].push_back(profile.instructions);
    }
    return parts;
}
