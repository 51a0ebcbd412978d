#pragma once

#include "common/ScratchFolder.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// The last calls of a run that ended in order: board 0 taken offline, then the
// driver released.
inline const std::vector<std::string> OrderlyEndCalls{"ibonl descriptor=0 value=0", "unload"};
// The same as the probe leaves them: it appends "exit" as its process ends.
inline const std::vector<std::string> ProbeEndCalls{"ibonl descriptor=0 value=0", "unload", "exit"};

// A scratch folder for one test: bench files for the simulated driver and the
// driver's call log, which is the tests' witness of the bus traffic.
class TestBench {
public:
    // Writes a bench file and returns its path.
    std::string WriteBench(const std::string& name, const std::string& toml) const;
    std::string LogPath() const;
    // The scratch folder itself; it holds no driver library.
    std::string Folder() const;

    // Points the simulated driver of this process at `benchPath` ("" for its
    // default bench) and at this bench's call log, emptied.
    void Use(const std::string& benchPath) const;

    // The call log, one entry a line, each cut before its " -> " results.
    std::vector<std::string> Calls() const;
    // The same, only the lines that begin with `call`.
    std::vector<std::string> Calls(const std::string& call) const;
    // Waits until the call log holds a line that begins with `call`; false
    // when `limit` passes first.
    bool WaitForCall(const std::string& call, std::chrono::milliseconds limit) const;
    void ClearLog() const;

private:
    ScratchFolder folder_;
};

// The last `count` of the calls (all of them when there are fewer).
std::vector<std::string> LastOf(const std::vector<std::string>& calls, std::size_t count);
// Whether one of the lines is `line`.
bool Contains(const std::vector<std::string>& lines, const std::string& line);
