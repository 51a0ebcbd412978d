/*
 * Runs a copy of the probe from a scratch folder and gathers what it writes. Start lays out the
 * folder, makes two inheritable pipes, builds the command line and environment block, and creates
 * the process. Standard error is then read on a second thread and standard output on the calling
 * one, where the callback also runs. Both readers must finish before the exit code is fetched and
 * TakeOutput judges the texts.
 */
#include "support/ProbeRun.h"

#include "ProbeRunOutput.h"

#include "common/ScratchFolder.h"

#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <thread>

namespace {

constexpr const char* ProbePath = VOSTREL_BINARY_DIR "/tests/vostrel_probe.exe";

std::wstring Wide(const std::string& utf8)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered here.
    if (utf8.empty())
        return {};
    // The first call only measures, the second converts. With the length given, no closing zero is
    // counted.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

bool SameName(std::wstring_view left, std::wstring_view right)
{
    // The sizes are compared first because std::equal takes its bounds from `left` alone.
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](wchar_t a, wchar_t b) {
               return std::towupper(static_cast<wint_t>(a)) == std::towupper(static_cast<wint_t>(b));
           });
}

// This process's environment with the given variables set anew (names in any
// case, as Windows takes them), as the block that CreateProcessW wants.
std::wstring EnvironmentBlock(const ProbeRun::Settings& settings)
{
    std::wstring block;
    wchar_t* own = GetEnvironmentStringsW();
    // The block is a row of zero-terminated entries, ended by an empty one.
    for (const wchar_t* entry = own; *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring_view variable(entry);
        bool replaced = false;
        // The search for '=' starts at 1 because Windows keeps entries whose names begin with it:
        // "=C:=C:\work" yields the name "=C:", not an empty one.
        for (const auto& [name, value] : settings)
            replaced = replaced || SameName(variable.substr(0, variable.find(L'=', 1)), Wide(name));
        if (!replaced)
            block.append(variable).push_back(L'\0');
    }
    FreeEnvironmentStringsW(own);
    // A setting with an empty value removes the variable: the inherited entry was dropped above
    // and none is added.
    for (const auto& [name, value] : settings) {
        if (!value.empty())
            block.append(Wide(name + "=" + value)).push_back(L'\0');
    }
    // This second zero in a row marks the end of the block.
    block.push_back(L'\0');
    return block;
}

// The program comes first, as the child's argument 0. Quotes keep a path or action with spaces in
// one piece.
std::wstring CommandLine(const std::filesystem::path& program, const std::vector<std::string>& actions)
{
    std::wstring line = L"\"" + program.wstring() + L"\"";
    for (const std::string& action : actions)
        line += L" \"" + Wide(action) + L"\"";
    return line;
}

// Reads until the last write end is closed, when ReadFile fails, then closes `pipe`, which the
// caller must not use again.
void ReadToEnd(HANDLE pipe, std::string& text, const std::function<void()>& afterEachRead = {})
{
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        text.append(chunk, got);
        if (afterEachRead)
            afterEachRead();
    }
    CloseHandle(pipe);
}

}  // namespace

// The probe runs from a folder of its own, with the GPIB-32.DLL of
// `libraryPath` beside it, where Windows looks for a library first; on this
// process's console, if it has one.
ProbeRun ProbeRun::Start(const std::vector<std::string>& actions, const std::string& libraryPath,
                         const std::string& bench, const std::string& log, const std::string& workingDirectory,
                         const std::function<void(int processId)>& whileRunning, const Settings& environmentAdded)
{
    ProbeRun run;
    const ScratchFolder folder;
    const std::filesystem::path program = folder.PathOf("vostrel_probe.exe");
    // A failed copy throws, whereas a failed pipe or process start returns `run` as constructed.
    std::filesystem::copy_file(ProbePath, program);
    const std::filesystem::path library = std::filesystem::path(libraryPath) / "GPIB-32.DLL";
    if (!libraryPath.empty() && std::filesystem::exists(library))
        std::filesystem::copy(library, folder.PathOf("GPIB-32.DLL"), std::filesystem::copy_options::recursive);

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE output[2] = {};
    HANDLE errors[2] = {};
    if (!CreatePipe(&output[0], &output[1], &inherited, 0))
        return run;
    if (!CreatePipe(&errors[0], &errors[1], &inherited, 0)) {
        CloseHandle(output[0]);
        CloseHandle(output[1]);
        return run;
    }
    // The read ends stay with this process; the child needs only the write ends.
    SetHandleInformation(output[0], HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errors[0], HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output[1];
    startup.hStdError = errors[1];
    // CreateProcessW may write into the command line, so this string cannot be const.
    std::wstring commandLine = CommandLine(program, actions);
    std::wstring environment = EnvironmentBlock(ProbeSettings(libraryPath, bench, log, environmentAdded));
    const std::wstring directory = Wide(workingDirectory);
    PROCESS_INFORMATION process{};
    // Handles must be inherited for the pipes to reach the child, and the flag tells that the
    // block holds wide characters. A null directory means this process's own.
    const BOOL started = CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                        directory.empty() ? nullptr : directory.c_str(), &startup, &process);
    // While these stay open here, neither ReadToEnd could see the end of its pipe.
    CloseHandle(output[1]);
    CloseHandle(errors[1]);
    if (!started) {
        CloseHandle(output[0]);
        CloseHandle(errors[0]);
        return run;
    }

    std::string outputText;
    std::string errorText;
    // Read one after the other, a full error pipe would stall the child and this process with it.
    // `errorText` belongs to the thread until the join.
    std::thread errorReader([&] { ReadToEnd(errors[0], errorText); });
    bool runningSeen = false;
    // Only standard output is searched for "running". The process handle is still open, so the id
    // stays the child's during the callback.
    ReadToEnd(output[0], outputText, [&] {
        if (!runningSeen && HoldsLine(outputText, "running")) {
            runningSeen = true;
            if (whileRunning)
                whileRunning(static_cast<int>(process.dwProcessId));
        }
    });
    errorReader.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    // Exit code 2 counts as normal and is kept; 0xC0000005, an access violation, has both top bits
    // set and becomes -1.
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // A process that a fault of its own ended has an exception code as its
    // status; one that called exit has the value it gave.
    run.exitedNormally = (code & 0xC0000000U) != 0xC0000000U;
    run.exitStatus = run.exitedNormally ? static_cast<int>(code) : -1;
    TakeOutput(run, outputText, errorText);
    return run;
}
