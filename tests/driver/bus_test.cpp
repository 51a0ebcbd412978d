// The bus operations against the simulated driver, bound once for the whole
// program; the driver's call log shows what reached it.

#include "driver/GPIB.h"
#include "common/CaseName.h"
#include "support/TestBench.h"
#include "support/UnexpectedEnd.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Two capital hex digits for each byte, the form in which the call log shows the bytes of a send.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xB5 is negative and would give an index outside
        // the digits.
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

// The tests of a suite share one bench and one binding of the driver, and each points the driver
// at its own bench file with UseBench. Google Test runs the set-up and tear-down once per suite,
// so the QueryReply cases, a suite of their own, get a new bench and another InitGPIB and
// CloseGPIB.
class BusOperations : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnUnexpectedEnd();
        bench_ = new TestBench();
        bench_->Use("");
        InitGPIB();
    }

    static void TearDownTestSuite()
    {
        // The driver is closed while the bench still exists.
        CloseGPIB();
        delete bench_;
    }

    void UseBench(const std::string& toml) const { bench_->Use(bench_->WriteBench(NextName(), toml)); }

    static std::string NextName()
    {
        // The count runs on through the whole program, so each call gives a new name: bench1.toml,
        // bench2.toml and so on.
        static int count = 0;
        return "bench" + std::to_string(++count) + ".toml";
    }

    static TestBench* bench_;
};

TestBench* BusOperations::bench_ = nullptr;

TEST_F(BusOperations, FindBoardPassesTheBoardNameAndItsResult)
{
    UseBench("[[board]]\nnumber = 7\n");
    EXPECT_NE(FindBoard(7), -1);
    // Numbers of one and two digits, each absent from the bench; the log below shows that they are
    // written without leading zeros.
    for (std::int32_t board : {0, 10, 31})
        EXPECT_EQ(FindBoard(board), -1) << board;
    EXPECT_EQ(bench_->Calls(),
              (Lines{"ibfind name=GPIB7", "ibfind name=GPIB0", "ibfind name=GPIB10", "ibfind name=GPIB31"}));
}

TEST_F(BusOperations, FindDevicesHandsTheDriverOneToThirtyTwoAndTheMarker)
{
    UseBench(R"(
[[board]]
number = 2
listeners = [5, 0, 7, 0x8005]
)");
    const TListenerList listeners = FindDevices(2);
    // The list is compared whole: the zero between 5 and 7 keeps its place at index 1, and the
    // entries after the fourth must be zero. The entries are signed 16-bit values, so 0x8005,
    // which is 32773, reads as 32773 - 65536 = -32763.
    TListenerList expected{};
    expected[0] = 5;
    expected[2] = 7;
    expected[3] = -32763;
    EXPECT_EQ(listeners, expected);
    std::string addresses;
    for (int k = 1; k <= 32; ++k)
        addresses += (k > 1 ? "," : "") + std::to_string(k);
    EXPECT_EQ(bench_->Calls(), Lines{"FindLstn board=2 addresses=" + addresses + " end=FFFF limit=32"});
}

TEST_F(BusOperations, FindDevicesOnABoardWithoutListenersIsAllZero)
{
    UseBench("[[board]]\nnumber = 0\n");
    EXPECT_EQ(FindDevices(0), TListenerList{});
}

TEST_F(BusOperations, QueryDeviceClearsSendsAllHundredBytesAndReceives)
{
    UseBench(R"(
[[board]]
number = 1
  [[board.instrument]]
  address = 0x8005
  reply = "ACME,1,2,3\n"
)");
    EXPECT_EQ(QueryDevice(1, 0x8005, MakeGPIBBuffer("*IDN?")), "ACME,1,2,3\n");
    // The three calls must come in this order. The five command bytes make ten hex digits and the
    // 95 zero bytes after them 190, which gives the full count of 100. The address is logged
    // unsigned here, 0x8005 as 32773.
    EXPECT_EQ(bench_->Calls(),
              (Lines{"DevClear board=1 address=32773",
                     "Send board=1 address=32773 count=100 endmode=1 bytes=" + Hex("*IDN?") + std::string(190, '0'),
                     "Receive board=1 address=32773 count=100 termination=0x100"}));
}

struct ReplyCase {
    const char* name;
    std::string instrument;  // the instrument's lines of a bench file
    std::string reply;
};

class QueryReply : public BusOperations, public testing::WithParamInterface<ReplyCase> { };

// The reply text is exactly what the instrument sent, up to its first zero
// byte: nothing of the command shows through, nothing is trimmed.
TEST_P(QueryReply, IsWhatTheInstrumentSent)
{
    // The case's lines follow the address directly, so they become keys of the same instrument
    // table.
    UseBench("[[board]]\nnumber = 0\n  [[board.instrument]]\n  address = 3\n" + GetParam().instrument);
    EXPECT_EQ(QueryDevice(0, 3, MakeGPIBBuffer("*IDN?")), GetParam().reply);
}

// ABC is shorter than the command, so a buffer not cleared before the receive would give ABCN?. A
// reply of 100 bytes leaves no room for a closing zero, so the length of the text must be bounded
// by the buffer, and 150 bytes are cut to 100. Bytes that came before a time-out are kept.
INSTANTIATE_TEST_SUITE_P(
    Replies, QueryReply,
    testing::Values(
        ReplyCase{"ShorterThanTheCommand", "  reply = \"ABC\"\n", "ABC"}, ReplyCase{"Nothing", "  reply = \"\"\n", ""},
        ReplyCase{"TimedOutAfterTwoBytes", "  reply = \"ABCDEF\"\n  timeout_after = 2\n", "AB"},
        ReplyCase{"HundredBytesWithoutZero", "  reply = \"" + std::string(100, 'x') + "\"\n", std::string(100, 'x')},
        ReplyCase{"LongerThanHundredBytes", "  reply = \"" + std::string(150, 'y') + "\"\n", std::string(100, 'y')},
        ReplyCase{"ZeroByteCutsIt", "  reply_bytes = [0x41, 0x42, 0x00, 0x43]\n", "AB"},
        ReplyCase{"TrailingNewlineAndBlanksStay", "  reply = \" A,B \\r\\n\"\n", " A,B \r\n"},
        ReplyCase{"BytesAboveSeventyFStay", "  reply_bytes = [0xB5, 0xFF, 0x80, 0x0A]\n", "\xB5\xFF\x80\n"}),
    CaseName());

TEST_F(BusOperations, TheCallersCommandIsNeverWritten)
{
    UseBench("[[board]]\nnumber = 0\n  [[board.instrument]]\n  address = 3\n  reply = \"LONG REPLY\"\n");
    const TGPIBBuffer command = MakeGPIBBuffer("*IDN?");
    // The whole buffer is compared, not just its text, and the ten-byte reply is longer than the
    // command, so a reply received into the caller's buffer would show.
    const TGPIBBuffer copy = command;
    QueryDevice(0, 3, command);
    EXPECT_EQ(command, copy);
}

}  // namespace
