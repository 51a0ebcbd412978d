/*
 * Checks the text of the call log: a "load" line, one line per call with its arguments and the
 * status cells after it, and an "unload" line. The longest test makes all the calls in a row,
 * closes the library and compares the whole log. The others look at how unusual board names are
 * written and at whether a new value of the log variable counts from the next call on.
 */
#include <array>
#include <string>
#include <vector>

#include "SimulatorTest.h"
#include "common/CaseName.h"

namespace gpibsim::testing {
namespace {

// The second address is given in hexadecimal, but DevClear logs it in decimal as 32773.
constexpr const char* LoggedBench = R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "OK\n"
  [[board.instrument]]
  address = 0x8005
)";

class CallLogTest : public SimulatorTest { };

TEST_F(CallLogTest, RecordsEveryCallWithItsArgumentsAndTheCellsAfterIt)
{
    UseBench(LoggedBench);
    // Five characters in eight places leave three zero bytes. The full size is sent, so the log
    // must show 3F000000 at the end and a count of 8, not stop at the first zero.
    std::array<char, 8> command{'*', 'I', 'D', 'N', '?'};
    // Larger than the reply: "OK" and its line end are 3 bytes, which is the ibcnt logged for
    // Receive.
    std::array<char, 16> reply{};
    const gpib::Address addresses[] = {1, 2, 3, gpib::AddressListEnd};
    std::array<gpib::Address, 4> listeners{};
    short answer = 0;

    driver_.ibfind("GPIB0");
    driver_.SendIFC(0);
    // The bench has two instruments, so ibcnt is 2 even though four slots are offered.
    driver_.FindLstn(0, addresses, listeners.data(), static_cast<int>(listeners.size()));
    driver_.DevClear(0, 0x8005);
    driver_.Send(0, 5, command.data(), static_cast<long>(command.size()), gpib::NLend);
    driver_.Receive(0, 5, reply.data(), static_cast<long>(reply.size()), gpib::STOPend);
    // Nothing listens at address 20, yet the null data pointer decides the result: iberr is 4, and
    // no bytes are logged.
    driver_.Send(0, 20, nullptr, 3, 0);
    driver_.ibonl(0x100, 0);
    driver_.ReadStatusByte(0, 5, &answer);
    driver_.WaitSRQ(0, &answer);
    // Comes before the comparison because unloading writes the last line.
    library_.Close();

    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "load",
                              "ibfind name=GPIB0 -> ibsta=0100 iberr=0 ibcnt=0 result=256",
                              "SendIFC board=0 -> ibsta=0130 iberr=0 ibcnt=0",
                              "FindLstn board=0 addresses=1,2,3 end=FFFF limit=4 -> ibsta=0100 iberr=0 ibcnt=2",
                              "DevClear board=0 address=32773 -> ibsta=0100 iberr=0 ibcnt=0",
                              "Send board=0 address=5 count=8 endmode=1 bytes=2A49444E3F000000 -> "
                              "ibsta=0120 iberr=0 ibcnt=8",
                              "Receive board=0 address=5 count=16 termination=0x100 -> ibsta=2120 iberr=0 ibcnt=3",
                              "Send board=0 address=20 count=3 endmode=0 bytes= -> ibsta=8000 iberr=4 ibcnt=0",
                              "ibonl descriptor=256 value=0 -> ibsta=0100 iberr=0 ibcnt=0 result=256",
                              "ReadStatusByte board=0 address=5 -> ibsta=0100 iberr=0 ibcnt=0",
                              "WaitSRQ board=0 -> ibsta=0100 iberr=0 ibcnt=0",
                              "unload",
                          }));
}

struct OddName {
    const char* name;
    const char* board;
    const char* logged;
};

void PrintTo(const OddName& odd, std::ostream* out)
{
    *out << odd.name;
}

class OddBoardNameTest : public CallLogTest, public ::testing::WithParamInterface<OddName> { };

TEST_P(OddBoardNameTest, IsLoggedAsOnePrintableLine)
{
    driver_.ibfind(GetParam().board);
    // The "load" line and one line for the call. An unescaped line end in the name would make it
    // more.
    ASSERT_EQ(LogLines().size(), 2U);
    EXPECT_EQ(LogLines()[1],
              std::string("ibfind name=") + GetParam().logged + " -> ibsta=8000 iberr=0 ibcnt=0 result=-1");
}

// Bytes outside printable ASCII, and the space, become \x and two hexadecimal digits. In \x200 the
// last 0 is the digit from the name itself. UTF-8 is escaped byte by byte, and a null pointer is
// told apart from an empty name.
INSTANTIATE_TEST_SUITE_P(CallLog, OddBoardNameTest,
                         ::testing::Values(OddName{"SpaceAndLineEnd", "GPIB 0\n", "GPIB\\x200\\x0A"},
                                           OddName{"DeleteAndUtf8", "\x7F\xC3\xA9", "\\x7F\\xC3\\xA9"},
                                           OddName{"Empty", "", ""}, OddName{"NullPointer", nullptr, "(null)"}),
                         CaseName());

TEST_F(CallLogTest, FollowsTheVariableAtEveryCall)
{
    logVariable_.Set("");
    driver_.SendIFC(0);
    // The call added nothing to the first log, which still holds the line from loading.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"load"}));

    logVariable_.Set(scratch_.PathOf("other.log").string());
    driver_.SendIFC(0);
    // The new file starts with the call; "load" is not written again, since the library was loaded
    // before.
    EXPECT_EQ(ReadLines(scratch_.PathOf("other.log")),
              (std::vector<std::string>{"SendIFC board=0 -> ibsta=0130 iberr=0 ibcnt=0"}));
}

}  // namespace
}  // namespace gpibsim::testing
