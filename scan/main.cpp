// vostrel-scan: the explorer's bench listed on standard output, without a
// window. It binds the driver as the window program does, searches the boards
// and their listeners with the same calls, sends each instrument one query,
// takes the driver offline, prints the table or the JSON and ends; the exit
// status says how the scan went.

#include "BusScan.h"
#include "DriverFolder.h"
#include "ExitStatus.h"
#include "ScanOptions.h"
#include "ScanReport.h"
#include "driver/GPIB.h"
#include "platform/Application.h"
#include "platform/DynamicLibrary.h"
#include "platform/console/Console.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* ProgramName = "vostrel-scan";

void PrintError(const std::string& line)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, line.c_str());
}

// The orderly end with `status`: the driver offline and released, as the
// window's destruction event does, then the exit.
[[noreturn]] void EndScan(int status)
{
    Application::SetExitStatus(status);
    CloseGPIB();
    EndProgram();
}

// An end asked from outside is taken between two driver calls.
void EndIfAsked()
{
    if (const int status = console::OutsideEndStatus())
        EndScan(status);
}

// Points the loader at the folder of the driver --driver names; false when no
// folder of that driver holds the library.
bool UseDriver(const std::string& name)
{
    const TDriverFolder found = FindDriverFolder(name, console::ProgramFolder());
    if (found.folder.empty()) {
        for (const std::string& folder : found.tried)
            PrintError("no GPIB-32.DLL in " + folder);
        return false;
    }
    platform::LoadLibrariesFrom(found.folder);
    return true;
}

int Usage(const std::string& reason)
{
    PrintError(reason);
    std::fprintf(stderr, "Try '%s --help'.\n", ProgramName);
    return scan::BadUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    const TCommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<TUsageError>(&commandLine))
        return Usage(error->reason);
    if (std::holds_alternative<THelpRequest>(commandLine)) {
        std::fputs(UsageText, stdout);
        return scan::Listed;
    }
    if (std::holds_alternative<TVersionRequest>(commandLine)) {
        std::printf("%s %s\n", ProgramName, VOSTREL_VERSION);
        return scan::Listed;
    }
    const TScanOptions& options = std::get<TScanOptions>(commandLine);

    Application::Initialize();
    Application::SetTitle(ProgramName);
    if (options.driver && !UseDriver(*options.driver))
        return scan::NoDriver;
    // The driver layer ends the program itself when it cannot bind the library,
    // and after the report of a failed send.
    Application::SetExitStatus(scan::NoDriver);
    InitGPIB();
    EndIfAsked();
    Application::SetExitStatus(scan::SendFailed);
    const TBusScan scan = ScanBus(options.board, options.query, EndIfAsked);
    // Offline before anything is printed: a reader that goes away early cannot
    // leave the interface online.
    CloseGPIB();
    const std::string report = options.json ? JsonReport(scan) : TableReport(scan);
    std::fwrite(report.data(), 1, report.size(), stdout);
    if (!scan.AnyInstrument())
        PrintError("No instrument found.");
    EndScan(scan.AnyInstrument() ? scan::Listed : scan::NoInstrument);
}
