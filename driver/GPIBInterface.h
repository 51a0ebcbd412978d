#pragma once

#include <cstdint>

// What passes between this program and a GPIB driver library: the file name, the
// twelve exports the binding resolves and their C signatures, and the constants
// that both sides must agree on. The simulated bench library implements exactly
// this, so any library that does the same can take its place.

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

// End mode of Send: a newline with END after the data.
inline constexpr int NLend = 1;
// Termination of Receive: stop at END.
inline constexpr int STOPend = 0x100;

// A board number or device address travels in a 32-bit argument; an address is
// zero-extended from its 16 bits.
extern "C" {
using ibfindFn = int(const char* boardName);
using SendIFCFn = void(int board);
using ibonlFn = int(int descriptor, int value);
using FindLstnFn = void(int board, const Address* addressList, Address* resultList, int limit);
using DevClearFn = void(int board, int address);
using SendFn = void(int board, int address, const void* buffer, long count, int endMode);
using ReceiveFn = void(int board, int address, void* buffer, long count, int termination);
using ReadStatusByteFn = void(int board, int address, short* statusByte);
using WaitSRQFn = void(int board, short* serviceRequested);
}

}  // namespace gpib

// The twelve exports in the order the binding looks them up, each with the type of
// what its address points at: the three status cells are 32-bit signed integers.
#define GPIB_DRIVER_EXPORTS(X)                                                                                         \
    X(user_ibsta, int)                                                                                                 \
    X(user_iberr, int)                                                                                                 \
    X(user_ibcnt, int)                                                                                                 \
    X(DevClear, gpib::DevClearFn)                                                                                      \
    X(FindLstn, gpib::FindLstnFn)                                                                                      \
    X(ibonl, gpib::ibonlFn)                                                                                            \
    X(ReadStatusByte, gpib::ReadStatusByteFn)                                                                          \
    X(Receive, gpib::ReceiveFn)                                                                                        \
    X(Send, gpib::SendFn)                                                                                              \
    X(SendIFC, gpib::SendIFCFn)                                                                                        \
    X(WaitSRQ, gpib::WaitSRQFn)                                                                                        \
    X(ibfind, gpib::ibfindFn)
