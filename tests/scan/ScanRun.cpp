/*
 * Starts the built vostrel-scan program for a test and hands it the library search path, bench
 * file and call log through its environment, not as options.
 */
#include "ScanRun.h"

ProbeRun RunScan(const std::vector<std::string>& arguments, const std::string& bench, const std::string& log,
                 const std::string& libraryPath, const std::function<void(int processId)>& whileRunning,
                 const std::string& readyLine)
{
    return ProbeRun::Spawn(VOSTREL_BINARY_DIR "/vostrel-scan", arguments,
                           {{"LD_LIBRARY_PATH", libraryPath}, {"GPIBSIM_BENCH", bench}, {"GPIBSIM_LOG", log}}, {},
                           whileRunning, readyLine);
}
