#pragma once

#include "driver/GPIBExports.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

// What passes between this program and a GPIB driver library: the file name, the
// twelve exports the binding resolves (GPIB_DRIVER_EXPORTS, made from the list
// in GPIBExports.cmake) and their C signatures, and the constants that both
// sides must agree on. The simulated bench library implements exactly
// this, so any library that does the same can take its place.

// The calling convention of the driver's functions. On 32-bit Windows a driver
// library exports them in the system's own convention, __stdcall (the called
// function takes its arguments off the stack), under their plain names; 64-bit
// Windows and the other platforms have just the one C convention.
#if defined(_WIN32) && !defined(_WIN64)
#define GPIB_CALL __stdcall
#else
#define GPIB_CALL
#endif

namespace gpib {

// Loaded by this bare name through the platform's normal library search.
inline constexpr const char* LibraryFileName = "GPIB-32.DLL";

// A device address as the listener search reports it; 0 means no entry.
using Address = std::uint16_t;

// Closes the address list handed to FindLstn, so the driver reads no further.
inline constexpr Address AddressListEnd = 0xFFFF;

// Bits of the status word ibsta.
inline constexpr int ERR = 0x8000;
inline constexpr int TIMO = 0x4000;
inline constexpr int END = 0x2000;
inline constexpr int SRQI = 0x1000;
inline constexpr int RQS = 0x0800;
inline constexpr int SPOLL = 0x0400;
inline constexpr int EVENT = 0x0200;
inline constexpr int CMPL = 0x0100;
inline constexpr int LOK = 0x0080;
inline constexpr int REM = 0x0040;
inline constexpr int CIC = 0x0020;
inline constexpr int ATN = 0x0010;
inline constexpr int TACS = 0x0008;
inline constexpr int LACS = 0x0004;
inline constexpr int DTAS = 0x0002;
inline constexpr int DCAS = 0x0001;

// Error codes in iberr.
inline constexpr int EDVR = 0;
inline constexpr int ECIC = 1;
inline constexpr int ENOL = 2;
inline constexpr int EADR = 3;
inline constexpr int EARG = 4;
inline constexpr int ESAC = 5;
inline constexpr int EABO = 6;
inline constexpr int ENEB = 7;
inline constexpr int EDMA = 8;
inline constexpr int EOIP = 10;
inline constexpr int ECAP = 11;
inline constexpr int EFSO = 12;
inline constexpr int EBUS = 14;
inline constexpr int ESTB = 15;
inline constexpr int ESRQ = 16;
inline constexpr int ETAB = 20;

// The three status cells as one call leaves them.
struct StatusCells {
    int ibsta = 0;
    int iberr = 0;
    int ibcnt = 0;

    friend bool operator==(const StatusCells&, const StatusCells&) = default;
};

// A constant of the interface and the name an operator knows it by.
struct NamedValue {
    int value;
    std::string_view name;
};

// Every bit of the low 16 bits of the status word, from the highest down.
inline constexpr std::array<NamedValue, 16> StatusBitNames{{
    {ERR, "ERR"},
    {TIMO, "TMO"},
    {END, "END"},
    {SRQI, "SRQI"},
    {RQS, "RQS"},
    {SPOLL, "SPOLL"},
    {EVENT, "EVENT"},
    {CMPL, "CMPL"},
    {LOK, "LOK"},
    {REM, "REM"},
    {CIC, "CIC"},
    {ATN, "ATN"},
    {TACS, "TACS"},
    {LACS, "LACS"},
    {DTAS, "DTAS"},
    {DCAS, "DCAS"},
}};

// Every error code that has a name; the others (9, 13, 17 to 19, above 20 and
// below 0) have none.
inline constexpr std::array<NamedValue, 16> ErrorCodeNames{{
    {EDVR, "EDVR"},
    {ECIC, "ECIC"},
    {ENOL, "ENOL"},
    {EADR, "EADR"},
    {EARG, "EARG"},
    {ESAC, "ESAC"},
    {EABO, "EABO"},
    {ENEB, "ENEB"},
    {EDMA, "EDMA"},
    {EOIP, "EOIP"},
    {ECAP, "ECAP"},
    {EFSO, "EFSO"},
    {EBUS, "EBUS"},
    {ESTB, "ESTB"},
    {ESRQ, "ESRQ"},
    {ETAB, "ETAB"},
}};

// A listener search asks about the addresses 1 to ListenerLimit and takes at
// most that many answers.
inline constexpr int ListenerLimit = 32;

// The address list a listener search hands FindLstn: 1 to ListenerLimit, closed
// by the marker that stops the driver's reading.
constexpr std::array<Address, ListenerLimit + 1> ListenerSearchAddresses()
{
    std::array<Address, ListenerLimit + 1> addresses{};
    for (std::size_t k = 0; k < ListenerLimit; ++k)
        addresses[k] = static_cast<Address>(k + 1);
    addresses[ListenerLimit] = AddressListEnd;
    return addresses;
}

// End mode of Send: a newline with END after the data.
inline constexpr int NLend = 1;
// Termination of Receive: stop at END.
inline constexpr int STOPend = 0x100;

// Whether a driver library may use a caller's buffer: present, and with a size
// that ibcnt can report. Calls given anything else touch nothing and report
// EARG.
constexpr bool UsableBuffer(const void* buffer, long count)
{
    return buffer != nullptr && count > 0 && count <= std::numeric_limits<int>::max();
}

// A board number or device address travels in a 32-bit argument; an address is
// zero-extended from its 16 bits.
extern "C" {
using ibfindFn = int GPIB_CALL(const char* boardName);
using SendIFCFn = void GPIB_CALL(int board);
using ibonlFn = int GPIB_CALL(int descriptor, int value);
using FindLstnFn = void GPIB_CALL(int board, const Address* addressList, Address* resultList, int limit);
using DevClearFn = void GPIB_CALL(int board, int address);
using SendFn = void GPIB_CALL(int board, int address, const void* buffer, long count, int endMode);
using ReceiveFn = void GPIB_CALL(int board, int address, void* buffer, long count, int termination);
using ReadStatusByteFn = void GPIB_CALL(int board, int address, short* statusByte);
using WaitSRQFn = void GPIB_CALL(int board, short* serviceRequested);
}

}  // namespace gpib
