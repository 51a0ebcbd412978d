#pragma once

#include "AdapterOptions.h"

#include "simulator/BenchWatcher.h"
#include "simulator/SimulatedBus.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gpibsim {

// A USB GPIB adapter in front of one board of the simulated bench: it takes
// the host's bytes, cuts them into lines as an adapter does ("++" commands and
// data lines with their ESC escapes), plays each on the bus and writes the
// replies back.
class SimulatedAdapter {
public:
    using Writer = std::function<void(std::string_view bytes)>;

    SimulatedAdapter(AdapterOptions options, Writer toHost);

    // Bytes that came from the host.
    void Heard(std::string_view bytes);

private:
    using Clock = std::chrono::steady_clock;

    void LineHeard();
    void Command(std::string_view command, std::string_view arguments);
    void DataLine(std::string data);
    void Read();
    void SerialPoll(std::string_view arguments);
    void SearchListeners();
    void Reply(std::string_view bytes);
    void Log(std::string_view prefix, std::string_view raw);
    int Address() const;
    // Brings the bench up to date with its file.
    SimulatedBus& Bus();

    AdapterOptions options_;
    Writer toHost_;
    std::ofstream log_;
    BenchWatcher watcher_;
    SimulatedBus bus_;

    std::optional<Clock::time_point> firstByte_;
    bool firstLineLost_ = false;
    bool repliedOnce_ = false;
    // The line being heard: as it came (for the log) and with its escapes undone.
    std::string raw_;
    std::string data_;
    bool escaped_ = false;

    int primary_ = 0;
    int secondary_ = 0;
    bool endWithLast_ = true;
    int appended_ = 0;
    bool markerEnabled_ = false;
    char marker_ = 0;
    std::chrono::milliseconds readTimeout_{1200};
};

}  // namespace gpibsim
