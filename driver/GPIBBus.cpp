#include "driver/GPIB.h"
#include "DriverThread.h"
#include "GPIBEntryPoints.h"

#include <algorithm>

namespace {

constexpr long TransferCount = 100;

}  // namespace

std::int32_t FindBoard(std::int32_t board)
{
    if (!GPIBBound())
        return -1;
    const std::string name = "GPIB" + std::to_string(board);
    return GPIBEntry.ibfind(name.c_str());
}

TListenerList FindDevices(std::int32_t board)
{
    TListenerList listeners{};
    if (!GPIBBound())
        return listeners;
    constexpr auto addresses = gpib::ListenerSearchAddresses();
    std::array<gpib::Address, gpib::ListenerLimit> found{};
    GPIBEntry.FindLstn(board, addresses.data(), found.data(), gpib::ListenerLimit);
    std::transform(found.begin(), found.end(), listeners.begin(),
                   [](gpib::Address entry) { return static_cast<std::int16_t>(entry); });
    return listeners;
}

namespace {

struct TReply {
    bool sendFailed = false;
    std::string text;
};

// The query's driver calls alone: whichever thread makes them reads the
// send's status, as the driver keeps it for the thread that called.
TReply AskDevice(std::int32_t board, std::uint16_t address, TGPIBBuffer command)
{
    TGPIBBuffer buffer = command;
    GPIBEntry.DevClear(board, address);
    GPIBEntry.Send(board, address, buffer.data(), TransferCount, gpib::NLend);
    if (*GPIBEntry.user_ibsta & gpib::ERR)
        return {true, {}};
    // The reply goes into an emptied buffer, so that what the instrument did not
    // send cannot show as the rest of the command.
    buffer.fill('\0');
    GPIBEntry.Receive(board, address, buffer.data(), TransferCount, gpib::STOPend);
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    return {false, std::string(buffer.begin(), end)};
}

// The driver calls on the helper thread, and the notice here once the
// patience has run out with the calls still going, or at the latest when the
// send has failed: the error report then stands in front of the instrument it
// concerns, not of what the pane showed before.
TReply AskDeviceNoticingDelay(std::int32_t board, std::uint16_t address, TGPIBBuffer command, const TSlowReply& slow)
{
    TReply reply;
    std::future<void> done = OnDriverThread([&] { reply = AskDevice(board, address, command); });
    const bool slowInComing = done.wait_for(slow.patience) == std::future_status::timeout;
    if (slowInComing)
        slow.notice();
    done.get();
    if (reply.sendFailed && !slowInComing)
        slow.notice();
    return reply;
}

}  // namespace

std::string QueryDevice(std::int32_t board, std::uint16_t address, TGPIBBuffer command, const TSlowReply& slow)
{
    if (!GPIBBound())
        return {};
    const TReply reply = slow.notice ? AskDeviceNoticingDelay(board, address, command, slow)
                                     : AskDevice(board, address, command);
    if (reply.sendFailed)
        GPIBError("Send Error");
    return reply.text;
}
