#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "driver/GPIBInterface.h"
#include "simulator/Bench.h"
#include "CallStatus.h"

namespace gpibsim {

struct BoardLookup {
    CallStatus status;
    int descriptor = -1;
};

struct ListenerSearch {
    CallStatus status;
    // Exactly what was read from the caller's address list, without the end marker.
    std::vector<gpib::Address> addressesRead;
    bool endFound = false;
};

// What the driver calls do on the simulated bench. Every call returns the status
// cells it leaves behind and touches no byte of the caller's buffers beyond what it
// reports. The reply an instrument owes after a Send waits here until it is received.
class SimulatedBus {
public:
    // Puts another bench in place; null stands for a driver with no working board.
    // Replies still owed on the old bench are dropped.
    void UseBench(const Bench* bench);

    BoardLookup FindBoard(const char* name) const;
    CallStatus InterfaceClear(int board) const;
    ListenerSearch FindListeners(int board, const gpib::Address* addressList, gpib::Address* resultList,
                                 int limit) const;
    CallStatus DeviceClear(int board, int address);
    CallStatus SendTo(int board, int address, const void* buffer, long count);
    CallStatus ReceiveFrom(int board, int address, void* buffer, long count);
    CallStatus ReadStatusByte(int board, int address, short* statusByte) const;
    CallStatus WaitForServiceRequest(int board, short* serviceRequested) const;

private:
    // What an instrument still has to say, and whether END follows it or the
    // instrument stalls until the receive times out.
    struct PendingReply {
        std::string bytes;
        bool endFollows = true;
    };
    using Device = std::pair<int, int>;

    const Board* BoardAt(int board) const;

    const Bench* bench_ = nullptr;
    std::map<Device, PendingReply> pending_;
};

}  // namespace gpibsim
