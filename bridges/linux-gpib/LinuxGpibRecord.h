#pragma once

#include "driver/GPIBInterface.h"

#include <cstdint>

// The bridge's own record of the Linux GPIB library as it is seen from outside:
// its file name, the numbers it uses and the C signatures of the calls the
// bridge forwards. Nothing of the library is included or linked; it is loaded
// at run time.
namespace linuxgpib {

inline constexpr const char* LibraryFileName = "libgpib.so.0";
// The Debian package that holds the library.
inline constexpr const char* PackageName = "libgpib0";

// Primary address in the low byte, secondary in the high.
using Addr4882_t = std::uint16_t;
inline constexpr Addr4882_t NOADDR = 0xFFFF;

// End modes of Send.
inline constexpr int NULLend = 0;
inline constexpr int DABend = 1;
inline constexpr int NLend = 2;
// Termination of Receive: stop at END.
inline constexpr int STOPend = 0x100;

// Boards the library can have: 0 to MaxBoards - 1.
inline constexpr int MaxBoards = 16;

// Status bits.
inline constexpr int ERR = 0x8000;
inline constexpr int TIMO = 0x4000;
inline constexpr int END = 0x2000;
inline constexpr int SRQI = 0x1000;
inline constexpr int RQS = 0x800;
inline constexpr int SPOLL = 0x400;
inline constexpr int EVENT = 0x200;
inline constexpr int CMPL = 0x100;
inline constexpr int LOK = 0x80;
inline constexpr int REM = 0x40;
inline constexpr int CIC = 0x20;
inline constexpr int ATN = 0x10;
inline constexpr int TACS = 0x8;
inline constexpr int LACS = 0x4;
inline constexpr int DTAS = 0x2;
inline constexpr int DCAS = 0x1;

// Error codes.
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

extern "C" {
using ibfindFn = int(const char* name);
using ibonlFn = int(int ud, int online);
using SendIFCFn = void(int board);
using FindLstnFn = void(int board, const Addr4882_t padList[], Addr4882_t resultList[], int maxNumResults);
using DevClearFn = void(int board, Addr4882_t address);
using SendFn = void(int board, Addr4882_t address, const void* buffer, long count, int eot_mode);
using ReceiveFn = void(int board, Addr4882_t address, void* buffer, long count, int termination);
using ReadStatusByteFn = void(int board, Addr4882_t address, short* result);
using WaitSRQFn = void(int board, short* result);
using ThreadCellFn = int();
}

}  // namespace linuxgpib

// The status word and the error code travel from the library to the program
// unchanged, which holds only while both number them alike.
#define LINUXGPIB_SAME_AS_PROGRAM(name) \
    static_assert(linuxgpib::name == gpib::name, #name " must mean the same to the library and the program");
LINUXGPIB_SAME_AS_PROGRAM(ERR)
LINUXGPIB_SAME_AS_PROGRAM(TIMO)
LINUXGPIB_SAME_AS_PROGRAM(END)
LINUXGPIB_SAME_AS_PROGRAM(SRQI)
LINUXGPIB_SAME_AS_PROGRAM(RQS)
LINUXGPIB_SAME_AS_PROGRAM(SPOLL)
LINUXGPIB_SAME_AS_PROGRAM(EVENT)
LINUXGPIB_SAME_AS_PROGRAM(CMPL)
LINUXGPIB_SAME_AS_PROGRAM(LOK)
LINUXGPIB_SAME_AS_PROGRAM(REM)
LINUXGPIB_SAME_AS_PROGRAM(CIC)
LINUXGPIB_SAME_AS_PROGRAM(ATN)
LINUXGPIB_SAME_AS_PROGRAM(TACS)
LINUXGPIB_SAME_AS_PROGRAM(LACS)
LINUXGPIB_SAME_AS_PROGRAM(DTAS)
LINUXGPIB_SAME_AS_PROGRAM(DCAS)
LINUXGPIB_SAME_AS_PROGRAM(EDVR)
LINUXGPIB_SAME_AS_PROGRAM(ECIC)
LINUXGPIB_SAME_AS_PROGRAM(ENOL)
LINUXGPIB_SAME_AS_PROGRAM(EADR)
LINUXGPIB_SAME_AS_PROGRAM(EARG)
LINUXGPIB_SAME_AS_PROGRAM(ESAC)
LINUXGPIB_SAME_AS_PROGRAM(EABO)
LINUXGPIB_SAME_AS_PROGRAM(ENEB)
LINUXGPIB_SAME_AS_PROGRAM(EDMA)
LINUXGPIB_SAME_AS_PROGRAM(EOIP)
LINUXGPIB_SAME_AS_PROGRAM(ECAP)
LINUXGPIB_SAME_AS_PROGRAM(EFSO)
LINUXGPIB_SAME_AS_PROGRAM(EBUS)
LINUXGPIB_SAME_AS_PROGRAM(ESTB)
LINUXGPIB_SAME_AS_PROGRAM(ESRQ)
LINUXGPIB_SAME_AS_PROGRAM(ETAB)
#undef LINUXGPIB_SAME_AS_PROGRAM

// Addresses pass as the library's type, the same 16 bits as the program's; the
// end of an address list is the same marker. The end mode is translated by
// meaning, not passed on: the two sides number it differently.
static_assert(sizeof(linuxgpib::Addr4882_t) == sizeof(gpib::Address));
static_assert(linuxgpib::NOADDR == gpib::AddressListEnd);
static_assert(linuxgpib::MaxBoards <= 32);
