#include "tests/support/TestBench.h"

#include <cstdlib>
#include <fstream>

TestBench::TestBench() = default;

std::string TestBench::WriteBench(const std::string& name, const std::string& toml) const
{
    const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::trunc) << toml;
    return path;
}

std::string TestBench::Folder() const
{
    return folder_.path().toStdString();
}

std::string TestBench::LogPath() const
{
    return folder_.filePath(QStringLiteral("calls.log")).toStdString();
}

void TestBench::Use(const std::string& benchPath) const
{
    ClearLog();
    setenv("GPIBSIM_BENCH", benchPath.c_str(), 1);
    setenv("GPIBSIM_LOG", LogPath().c_str(), 1);
}

std::vector<std::string> TestBench::Calls() const
{
    std::vector<std::string> calls;
    std::ifstream log(LogPath());
    for (std::string line; std::getline(log, line);)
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

void TestBench::ClearLog() const
{
    std::ofstream(LogPath(), std::ios::trunc);
}
