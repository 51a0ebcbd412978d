#include "driver/GPIB.h"
#include "driver/GPIBEntryPoints.h"

#include <algorithm>

namespace {

constexpr int ListenerLimit = 32;
constexpr long TransferCount = 100;

// The addresses 1 to 32, closed by the marker that stops the driver's reading.
std::array<gpib::Address, ListenerLimit + 1> ListenerSearchAddresses()
{
    std::array<gpib::Address, ListenerLimit + 1> addresses{};
    for (std::size_t k = 0; k < ListenerLimit; ++k)
        addresses[k] = static_cast<gpib::Address>(k + 1);
    addresses[ListenerLimit] = gpib::AddressListEnd;
    return addresses;
}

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
    const auto addresses = ListenerSearchAddresses();
    std::array<gpib::Address, ListenerLimit> found{};
    GPIBEntry.FindLstn(board, addresses.data(), found.data(), ListenerLimit);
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
