/*
 * Checks the texts of the GPIB error boxes, composed from a message and the status cells ibsta,
 * iberr and ibcnt. A table of cases feeds its cells to four text functions and compares the
 * results with literal strings, so the spacing counts as much as the words. A second test walks a
 * range of iberr codes against a map of names. The functions take plain values, so no driver or
 * probe process is needed here.
 */
#include "driver/GPIBErrorText.h"

#include "common/CaseName.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct ErrorReportCase {
    const char* name;
    std::string message;
    int ibsta;
    int iberr;
    int ibcnt;
    std::string statusText;
    std::string bitsText;
    std::string codeText;
    std::string countText;
};

class ErrorReportText : public testing::TestWithParam<ErrorReportCase> { };

TEST_P(ErrorReportText, ComposesFourBoxes)
{
    const ErrorReportCase& c = GetParam();
    EXPECT_EQ(GPIBErrorStatusText(c.message, c.ibsta, c.iberr), c.statusText);
    EXPECT_EQ(GPIBErrorStatusBitsText(c.ibsta), c.bitsText);
    EXPECT_EQ(GPIBErrorCodeText(c.iberr), c.codeText);
    EXPECT_EQ(GPIBErrorCountText(c.ibcnt), c.countText);
}

// Names run from the highest bit down, each after two spaces: 0xC120 is 0x8000 + 0x4000 + 0x0100 +
// 0x0020, hence ERR, TMO, CMPL and CIC. The hexadecimal is padded to four digits but not cut to
// them, so 0x12345 shows whole while its bit 16 adds no name. Where nothing is named, the heading
// stays with its one trailing space.
INSTANTIATE_TEST_SUITE_P(
    StatusCells, ErrorReportText,
    testing::Values(
        ErrorReportCase{"TimedOutSend", "Send Error", 0xC120, 6, 0, "Send Error  ibsta = $C120  iberr = 6",
                        "ibsta ===>   ERR  TMO  CMPL  CIC", "iberr ===>   EABO", "ibcntl = 0"},
        ErrorReportCase{"OnlyCicPaddedToFourDigits", "Send Error", 0x20, 2, 5, "Send Error  ibsta = $0020  iberr = 2",
                        "ibsta ===>   CIC", "iberr ===>   ENOL", "ibcntl = 5"},
        ErrorReportCase{"OnlyErr", "Send Error", 0x8000, 0, 100, "Send Error  ibsta = $8000  iberr = 0",
                        "ibsta ===>   ERR", "iberr ===>   EDVR", "ibcntl = 100"},
        ErrorReportCase{"FiveDigitsAndHighBitsUnnamed", "Send Error", 0x12345, 9, -1,
                        "Send Error  ibsta = $12345  iberr = 9", "ibsta ===>   END  EVENT  CMPL  REM  LACS  DCAS",
                        "iberr ===> ", "ibcntl = -1"},
        ErrorReportCase{
            "AllBitsSet", "Send Error", -1, -1, -1, "Send Error  ibsta = $FFFFFFFF  iberr = -1",
            "ibsta ===>   ERR  TMO  END  SRQI  RQS  SPOLL  EVENT  CMPL  LOK  REM  CIC  ATN  TACS  LACS  DTAS  "
            "DCAS",
            "iberr ===> ", "ibcntl = -1"},
        ErrorReportCase{"OnlyBitsAboveFifteen", "Send Error", 0x7FFF0000, 13, 0,
                        "Send Error  ibsta = $7FFF0000  iberr = 13", "ibsta ===> ", "iberr ===> ", "ibcntl = 0"},
        ErrorReportCase{"CodeAboveTwenty", "Send Error", 0, 21, 0, "Send Error  ibsta = $0000  iberr = 21",
                        "ibsta ===> ", "iberr ===> ", "ibcntl = 0"},
        ErrorReportCase{"EmptyMessage", "", 0x8000, 20, 0, "  ibsta = $8000  iberr = 20", "ibsta ===>   ERR",
                        "iberr ===>   ETAB", "ibcntl = 0"},
        ErrorReportCase{"LargestCount", "Send Error", 0x2100, 16, 2147483647, "Send Error  ibsta = $2100  iberr = 16",
                        "ibsta ===>   END  CMPL", "iberr ===>   ESRQ", "ibcntl = 2147483647"}),
    CaseName());

// Every code from -1 to 21: the sixteen named ones get their name, the others
// leave the heading alone.
TEST(ErrorReportText, NamesExactlyTheKnownCodes)
{
    const std::map<int, std::string> named{
        {0, "EDVR"}, {1, "ECIC"},  {2, "ENOL"},  {3, "EADR"},  {4, "EARG"},  {5, "ESAC"},  {6, "EABO"},  {7, "ENEB"},
        {8, "EDMA"}, {10, "EOIP"}, {11, "ECAP"}, {12, "EFSO"}, {14, "EBUS"}, {15, "ESTB"}, {16, "ESRQ"}, {20, "ETAB"},
    };
    // The walk crosses the gaps at 9, 13 and 17 to 19 as well as one code beyond each end, so a
    // name that slips into a neighbouring place is caught.
    for (int code = -1; code <= 21; ++code) {
        const auto name = named.find(code);
        const std::string expected = name == named.end() ? "iberr ===> " : "iberr ===>   " + name->second;
        EXPECT_EQ(GPIBErrorCodeText(code), expected) << "code " << code;
    }
}

}  // namespace
