#include "ConsoleSystem.h"
#include "platform/console/Console.h"

#include <windows.h>

#include <atomic>

namespace {

// A console control event counts as the interrupt signal, SIGINT.
constexpr int InterruptStatus = 128 + 2;

// The longest the system lets a handler hold off the end of a closed console,
// a log-off or a shutdown; the program's own end comes within it.
constexpr DWORD EndGrace = 5000;

std::atomic<int> endStatus{0};

// Runs on a thread of the system's own, while the program's thread goes on.
BOOL WINAPI RecordEnd(DWORD event)
{
    endStatus.store(InterruptStatus);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    // For the other events the process ends as soon as this returns; the
    // program's thread takes the orderly end meanwhile and exits first.
    ::Sleep(EndGrace);
    return TRUE;
}

}  // namespace

void WatchOutsideEnds()
{
    ::SetConsoleCtrlHandler(RecordEnd, TRUE);
}

void WriteTextAsUtf8()
{
    ::SetConsoleOutputCP(CP_UTF8);
}

namespace console {

int OutsideEndStatus()
{
    return endStatus.load();
}

// In the system code page, as the command line and the loader's file names are.
std::string ProgramFolder()
{
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    const std::size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

}  // namespace console
