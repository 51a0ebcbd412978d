/*
 * Keeps a test's bench files and call log in one scratch folder and reads the log back as the
 * record of driver calls. Use points this process's environment at both. Every query reads the log
 * file afresh, so calls made since the last look are seen.
 */
#include "support/TestBench.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include "common/Environment.h"

std::string TestBench::WriteBench(const std::string& name, const std::string& toml) const
{
    return folder_.Write(name, toml).string();
}

std::string TestBench::Folder() const
{
    return folder_.Root().string();
}

std::string TestBench::LogPath() const
{
    return folder_.PathOf("calls.log").string();
}

void TestBench::Use(const std::string& benchPath) const
{
    ClearLog();
    SetEnvironment("GPIBSIM_BENCH", benchPath);
    SetEnvironment("GPIBSIM_LOG", LogPath());
}

std::vector<std::string> TestBench::Calls() const
{
    std::vector<std::string> calls;
    // A line without " -> ", such as "unload", is kept whole.
    for (const std::string& line : ReadLines(LogPath()))
        calls.push_back(line.substr(0, line.find(" -> ")));
    return calls;
}

std::vector<std::string> TestBench::Calls(const std::string& call) const
{
    std::vector<std::string> matching;
    for (const std::string& line : Calls()) {
        if (line.rfind(call, 0) == 0)
            matching.push_back(line);
    }
    return matching;
}

bool TestBench::WaitForCall(const std::string& call, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The log is looked at before the clock, so even a zero limit gets one look.
    while (Calls(call).empty()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void TestBench::ClearLog() const
{
    std::ofstream(LogPath(), std::ios::trunc);
}

std::vector<std::string> LastOf(const std::vector<std::string>& calls, std::size_t count)
{
    // Asking for 5 of 3 calls steps back 3, not before the beginning.
    return {calls.end() - static_cast<std::ptrdiff_t>(std::min(count, calls.size())), calls.end()};
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
