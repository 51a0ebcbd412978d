#include "driver/GPIB.h"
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

std::string QueryDevice(std::int32_t board, std::uint16_t address, TGPIBBuffer command)
{
    if (!GPIBBound())
        return {};
    TGPIBBuffer buffer = command;
    GPIBEntry.DevClear(board, address);
    GPIBEntry.Send(board, address, buffer.data(), TransferCount, gpib::NLend);
    if (*GPIBEntry.user_ibsta & gpib::ERR)
        GPIBError("Send Error");
    // The reply goes into an emptied buffer, so that what the instrument did not
    // send cannot show as the rest of the command.
    buffer.fill('\0');
    GPIBEntry.Receive(board, address, buffer.data(), TransferCount, gpib::STOPend);
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    return std::string(buffer.begin(), end);
}
