#pragma once

#include "common/ScratchFolder.h"

#include <string>
#include <vector>

// One gpibsim-adapter running in a child process for the length of a test:
// its pseudo-terminal is `Port()`, and every line it heard is in its log.
class SimulatedAdapterProcess {
public:
    // Starts the adapter with `options` in front of the bench file `bench`
    // ("" for the default bench) and waits until it has named its port;
    // throws std::runtime_error when it cannot.
    explicit SimulatedAdapterProcess(const std::vector<std::string>& options, const std::string& bench = {});
    ~SimulatedAdapterProcess();
    SimulatedAdapterProcess(const SimulatedAdapterProcess&) = delete;
    SimulatedAdapterProcess& operator=(const SimulatedAdapterProcess&) = delete;

    const std::string& Port() const { return port_; }
    // The lines the adapter heard so far, lost ones marked "lost ".
    std::vector<std::string> Heard() const;
    // What it heard after setting itself up ("++read_tmo_ms ..." is the last
    // line of the bridge's setup).
    std::vector<std::string> HeardAfterSetup() const;
    // Whether the process has ended by itself.
    bool Ended();

private:
    ScratchFolder folder_;
    int processId_ = -1;
    std::string port_;
};

// Where the build put gpibsim-adapter and the adapter bridge's folder.
std::string SimulatedAdapterPath();
std::string AdapterBridgeDir();
