// The adapter bridge's figures on the simulated adapter, whose every reply
// comes after a per-line latency as a real adapter's does over USB:
//   - a board scan and a click through the bridge, against the same serial
//     exchanges made by a bare client straight on the adapter's port (the same
//     lines, paced the same way, each reply read to its end);
//   - the serial-poll scan of a board on an adapter without a listener search,
//     against the time-outs the adapter spends on the empty addresses.
//     adapter_benchmark [rounds]

#include "Figures.h"

// The tests' loader of a driver library by its path, not the benchmarks' own
// DriverLibrary.h, which holds the one on the library search.
#include "simulator/DriverLibrary.h"
#include "SimulatedAdapterProcess.h"
#include "common/Environment.h"
#include "common/ScratchFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using gpibsim::testing::DriverCalls;
using gpibsim::testing::LoadedLibrary;

constexpr const char* Latency = "2";
constexpr double PollTimeoutMs = 50;
constexpr int EmptyAddresses = 32;

double MillisecondsOf(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The bare client: the adapter's port opened raw, lines written, replies read.
class BareLine {
public:
    explicit BareLine(const std::string& port) : fd_(open(port.c_str(), O_RDWR | O_NOCTTY))
    {
        termios settings{};
        if (fd_ < 0 || tcgetattr(fd_, &settings) != 0)
            throw std::runtime_error("cannot open " + port);
        cfmakeraw(&settings);
        tcsetattr(fd_, TCSANOW, &settings);
    }
    ~BareLine() { close(fd_); }
    BareLine(const BareLine&) = delete;
    BareLine& operator=(const BareLine&) = delete;

    // Writes a line; one longer than the adapter's 64-byte buffer goes in
    // 32-byte pieces 1 ms apart, as an adapter needs it.
    void Write(std::string line) const
    {
        line.push_back('\n');
        const std::size_t piece = line.size() > 64 ? 32 : line.size();
        for (std::size_t begin = 0; begin < line.size(); begin += piece) {
            if (begin > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::string part = line.substr(begin, piece);
            if (write(fd_, part.data(), part.size()) != static_cast<ssize_t>(part.size()))
                throw std::runtime_error("the adapter's port went away");
        }
    }

    // Reads until `last` has come.
    void ReadThrough(char last) const
    {
        for (char byte = 0; byte != last;) {
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, 5000) <= 0 || read(fd_, &byte, 1) != 1)
                throw std::runtime_error("the adapter did not answer");
        }
    }

private:
    int fd_;
};

struct Bridge {
    Bridge(const std::string& folder, const std::string& port)
        : named("VOSTREL_ADAPTER", port),
          library(folder + "/GPIB-32.DLL"),
          calls(std::make_unique<DriverCalls>(library))
    {
        if (calls->ibfind("GPIB0") != 0)
            throw std::runtime_error("the bridge found no adapter on " + port);
    }
    ScopedEnvironment named;
    LoadedLibrary library;
    std::unique_ptr<DriverCalls> calls;
};

RatioFigure SideBySide(const std::string& name, int rounds, const std::function<void()>& measured,
                       const std::function<void()>& reference)
{
    std::vector<double> ratios, measuredTimes, referenceTimes;
    for (int round = 0; round < rounds; ++round) {
        measuredTimes.push_back(MillisecondsOf(measured));
        referenceTimes.push_back(MillisecondsOf(reference));
        ratios.push_back(measuredTimes.back() / referenceTimes.back());
    }
    return {name, Median(ratios), Median(measuredTimes), Median(referenceTimes), 1.1, "ms", true};
}

void BoardScanAndClick(const std::string& bridgeFolder, int rounds)
{
    SimulatedAdapterProcess bridged({"--latency", Latency});
    SimulatedAdapterProcess bare({"--latency", Latency});
    const Bridge bridge(bridgeFolder, bridged.Port());
    const BareLine line(bare.Port());
    for (const char* setup : {"++savecfg 0", "++mode 1", "++auto 0", "++eoi 1", "++eos 3", "++eot_enable 1",
                              "++eot_char 4", "++read_tmo_ms 3000"})
        line.Write(setup);

    PrintFigure(SideBySide(
        "adapter board scan vs its serial exchanges", rounds,
        [&] {
            const auto asked = gpib::ListenerSearchAddresses();
            for (int board = 0; board < 32; ++board) {
                const std::string name = "GPIB" + std::to_string(board);
                if (bridge.calls->ibfind(name.c_str()) != -1) {
                    gpib::Address found[gpib::ListenerLimit] = {};
                    bridge.calls->FindLstn(board, asked.data(), found, gpib::ListenerLimit);
                }
            }
        },
        [&] {
            line.Write("++fndl");
            line.ReadThrough('\n');
        }));

    std::string data = "*IDN?";
    for (int k = 0; k < 95; ++k)
        data.push_back('\0');
    PrintFigure(SideBySide(
        "adapter click vs its serial exchanges", rounds,
        [&] {
            char buffer[101] = "*IDN?";
            bridge.calls->DevClear(0, 5);
            bridge.calls->Send(0, 5, buffer, 100, gpib::NLend);
            bridge.calls->Receive(0, 5, buffer, 100, gpib::STOPend);
        },
        [&] {
            line.Write("++addr 5");
            line.Write("++clr");
            line.Write("++addr 5");
            line.Write(data + "\x1B\n");
            line.Write("++addr 5");
            line.Write("++read eoi");
            line.ReadThrough('\x04');
        }));
}

void PollScan(const std::string& bridgeFolder, int rounds)
{
    ScratchFolder folder;
    const std::string bench = folder.Write("empty-board.toml", "[[board]]\nnumber = 0\n").string();
    SimulatedAdapterProcess adapter({"--dialect", "plain", "--latency", Latency}, bench);
    const Bridge bridge(bridgeFolder, adapter.Port());
    std::vector<double> times, ratios;
    const double timeOuts = EmptyAddresses * PollTimeoutMs;
    for (int round = 0; round < rounds; ++round) {
        times.push_back(MillisecondsOf([&] {
            const auto asked = gpib::ListenerSearchAddresses();
            gpib::Address found[gpib::ListenerLimit] = {};
            bridge.calls->FindLstn(0, asked.data(), found, gpib::ListenerLimit);
        }));
        ratios.push_back(times.back() / timeOuts);
    }
    PrintFigure(
        {"adapter serial-poll scan vs 32 poll time-outs", Median(ratios), Median(times), timeOuts, 1.1, "ms", true});
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: adapter_benchmark [rounds]\n");
        return 2;
    }
    try {
        BoardScanAndClick(AdapterBridgeDir(), rounds);
        PollScan(AdapterBridgeDir(), std::max(3, rounds / 10));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "adapter_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
