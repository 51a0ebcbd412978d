#pragma once

#include "AdapterLink.h"

#include "driver/GPIBInterface.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace adapter {

// How long the bridge waits for an adapter and for what stands behind it.
struct Timing {
    // The adapter's own read time-out, between two bytes of a reply.
    Clock::duration readTimeout = std::chrono::milliseconds(3000);
    // What the bridge waits beyond an adapter time-out before it decides the
    // adapter has given up (the adapter says nothing when it times out).
    Clock::duration grace = std::chrono::milliseconds(500);
    // The adapter's time-out for each serial poll of a listener search.
    Clock::duration pollTimeout = std::chrono::milliseconds(50);
    // Asking for the version after opening: how often, and for how long at most
    // (an Arduino board resets when its port is opened and hears nothing for
    // one to two seconds).
    Clock::duration wakeRetry = std::chrono::milliseconds(250);
    Clock::duration wakeLimit = std::chrono::milliseconds(3000);
};

// The read time-out VOSTREL_ADAPTER_TIMEOUT names in milliseconds, or the default.
Timing TimingFromEnvironment();

// One adapter as one GPIB board: the driver's calls in the adapter's commands,
// each leaving the status cells as a board's driver would.
class AdapterBoard {
public:
    // Opens the port's adapter: waits out its reset by asking for the version,
    // then sets it up as the controller. Null, with `why` set, when the port
    // cannot be used.
    static std::unique_ptr<AdapterBoard> Open(const std::string& portName, const Timing& timing, std::string& why);

    const std::string& PortName() const { return link_.PortName(); }
    bool Gone() const { return link_.Gone(); }
    const std::string& Version() const { return version_; }

    gpib::StatusCells InterfaceClear();
    gpib::StatusCells FindListeners(const gpib::Address* addressList, gpib::Address* resultList, int limit);
    gpib::StatusCells DeviceClear(int address);
    gpib::StatusCells Send(int address, const void* buffer, long count, int endMode);
    gpib::StatusCells Receive(int address, void* buffer, long count);
    gpib::StatusCells ReadStatusByte(int address, short* statusByte);
    gpib::StatusCells WaitSRQ(short* serviceRequested);

private:
    AdapterBoard(std::unique_ptr<SerialPort> port, const std::string& portName, const Timing& timing);

    bool Setup();
    // Sends "++addr" for a driver address (primary address in the low byte, a
    // secondary address 0x60 to 0x7E or none in the high byte); false for an
    // address the bus cannot carry.
    bool Address(int address);
    // The status byte of one serial poll, or nothing when no device answered
    // within the adapter's time-out.
    std::optional<int> Poll(int address, Clock::duration timeout);
    gpib::StatusCells Outcome(gpib::StatusCells done) const;

    AdapterLink link_;
    Timing timing_;
    std::string version_;
    bool listenerSearch_ = false;
    // Reply bytes a receive had no room for, kept for the next receive from
    // the same address, as a board keeps them on the bus.
    std::map<int, AdapterLink::Reply> unread_;
};

}  // namespace adapter
