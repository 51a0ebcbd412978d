#include "driver/GPIBErrorText.h"

#include "driver/GPIBInterface.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

struct TStatusBitName {
    int mask;
    const char* text;
};

// Every bit of the low 16 bits of the status word, from the highest down.
constexpr std::array<TStatusBitName, 16> StatusBitNames{{
    {gpib::ERR, "  ERR"},
    {gpib::TIMO, "  TMO"},
    {gpib::END, "  END"},
    {gpib::SRQI, "  SRQI"},
    {gpib::RQS, "  RQS"},
    {gpib::SPOLL, "  SPOLL"},
    {gpib::EVENT, "  EVENT"},
    {gpib::CMPL, "  CMPL"},
    {gpib::LOK, "  LOK"},
    {gpib::REM, "  REM"},
    {gpib::CIC, "  CIC"},
    {gpib::ATN, "  ATN"},
    {gpib::TACS, "  TACS"},
    {gpib::LACS, "  LACS"},
    {gpib::DTAS, "  DTAS"},
    {gpib::DCAS, "  DCAS"},
}};

struct TErrorCodeName {
    int code;
    const char* text;
};

// Every error code that has a name; the others (9, 13, 17 to 19, above 20 and
// below 0) have none.
constexpr std::array<TErrorCodeName, 16> ErrorCodeNames{{
    {gpib::EDVR, "  EDVR"},
    {gpib::ECIC, "  ECIC"},
    {gpib::ENOL, "  ENOL"},
    {gpib::EADR, "  EADR"},
    {gpib::EARG, "  EARG"},
    {gpib::ESAC, "  ESAC"},
    {gpib::EABO, "  EABO"},
    {gpib::ENEB, "  ENEB"},
    {gpib::EDMA, "  EDMA"},
    {gpib::EOIP, "  EOIP"},
    {gpib::ECAP, "  ECAP"},
    {gpib::EFSO, "  EFSO"},
    {gpib::EBUS, "  EBUS"},
    {gpib::ESTB, "  ESTB"},
    {gpib::ESRQ, "  ESRQ"},
    {gpib::ETAB, "  ETAB"},
}};

std::string Hexadecimal(int value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<std::uint32_t>(value));
    return digits;
}

}  // namespace

std::string GPIBErrorStatusText(const std::string& message, int ibsta, int iberr)
{
    return message + "  ibsta = $" + Hexadecimal(ibsta) + "  iberr = " + std::to_string(iberr);
}

std::string GPIBErrorStatusBitsText(int ibsta)
{
    std::string text = "ibsta ===> ";
    for (const TStatusBitName& bit : StatusBitNames) {
        if (ibsta & bit.mask)
            text += bit.text;
    }
    return text;
}

std::string GPIBErrorCodeText(int iberr)
{
    std::string text = "iberr ===> ";
    for (const TErrorCodeName& name : ErrorCodeNames) {
        if (name.code == iberr)
            text += name.text;
    }
    return text;
}

std::string GPIBErrorCountText(int ibcnt)
{
    return "ibcntl = " + std::to_string(ibcnt);
}
