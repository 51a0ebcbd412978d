// Ends the Windows session for one process, as the system does at log-off:
// every top-level window of the process is asked with WM_QUERYENDSESSION, and
// once all have agreed each is told with WM_ENDSESSION that the session ends.
// It prints "agreed" or "refused" on standard output.
//
//     session_end.exe <process id>
//
// It runs in the same wine prefix as the explorer, so both see the same
// desktop.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT AnswerTimeout = 5000;
constexpr auto LogOff = static_cast<LPARAM>(ENDSESSION_LOGOFF);

struct ProcessWindows {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindowOfProcess(HWND window, LPARAM collected)
{
    auto& windows = *reinterpret_cast<ProcessWindows*>(collected);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == windows.process)
        windows.windows.push_back(window);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: session_end.exe <process id>\n", stderr);
        return 2;
    }
    ProcessWindows collected{static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)), {}};
    EnumWindows(CollectWindowOfProcess, reinterpret_cast<LPARAM>(&collected));
    bool agreed = !collected.windows.empty();
    for (const HWND window : collected.windows) {
        DWORD_PTR answer = FALSE;
        SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, LogOff, SMTO_ABORTIFHUNG, AnswerTimeout, &answer);
        agreed = agreed && answer;
    }
    for (const HWND window : collected.windows)
        SendMessageTimeoutW(window, WM_ENDSESSION, agreed, LogOff, SMTO_ABORTIFHUNG, AnswerTimeout, nullptr);
    std::puts(agreed ? "agreed" : "refused");
    return 0;
}
