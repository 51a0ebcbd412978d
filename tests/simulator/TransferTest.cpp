/*
 * Drives the simulator's Send, Receive and DevClear calls against one bench and checks the bytes
 * delivered as well as the status cells. An instrument owes a reply only after a send has reached
 * it, so most tests ask first and then receive into a buffer of canary bytes, where a stray write
 * shows. The cells tell of the latest call, so they must be checked before the next one is made.
 */
#include <chrono>
#include <string>
#include <vector>

#include "GuardedMemory.h"
#include "SimulatorTest.h"
#include "common/CaseName.h"

namespace gpibsim::testing {
namespace {

// In a raw string the \n of a reply stays two characters, which TOML then reads as an escape. Each
// address stands for one behaviour that the cases below rely on, so changing one here changes what
// they expect.
constexpr const char* TransferBench = R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "QUILLMERE,QM-1,SN1,1.0\n"
  [[board.instrument]]
  address = 6
  reply_bytes = [0x00, 0x0A, 0xFF, 0x41]
  [[board.instrument]]
  address = 0x8005
  reply = "high\n"
  [[board.instrument]]
  address = 7
  reply = "ABCDEFGH\n"
  timeout_after = 3
  [[board.instrument]]
  address = 8
  reply = "ABCDEFGH\n"
  timeout_after = 0
  [[board.instrument]]
  address = 10
  reply = ""
  [[board.instrument]]
  address = 11
  reply = "never\n"
  send_fails = { ibsta = 0xC120, iberr = 6, ibcnt = 3 }
  [[board.instrument]]
  address = 12
  reply = "slow\n"
  reply_delay_ms = 40
  [[board.instrument]]
  address = 13
  timeout_ms = 40
)";

constexpr std::string_view Identity = "QUILLMERE,QM-1,SN1,1.0\n";
constexpr char Query[] = "*IDN?";
// Leaves out the terminating zero: the array has 6 elements, the query 5 characters.
constexpr long QueryLength = 5;
// No reply in the bench contains this byte, so a canary cannot be mistaken for received data.
constexpr unsigned char Canary = 0xCC;
// Longer than the longest reply, the 23 bytes of Identity, so canaries remain behind each one.
constexpr long BufferSize = 100;

// The cells are ibsta, iberr and ibcnt, in that order.
constexpr Cells Sent{gpib::CMPL | gpib::CIC, 0, QueryLength};
constexpr Cells NoListener{gpib::ERR, gpib::ENOL, 0};
constexpr Cells BadArgument{gpib::ERR, gpib::EARG, 0};

// The count is what arrived before the time-out, so 3 for an instrument that stops after three
// bytes.
Cells TimedOut(int received)
{
    return {gpib::ERR | gpib::TIMO, gpib::EABO, received};
}

// END tells that the reply is over; a receive that fills its buffer first completes without it.
Cells Complete(int received)
{
    return {gpib::CMPL | gpib::END | gpib::CIC, 0, received};
}

class TransferTest : public SimulatorTest {
protected:
    // The base class has loaded the library by now, so the bench is named after loading but before
    // the first driver call.
    TransferTest() { UseBench(TransferBench); }

    // Leaves the cells of the send behind, whether it succeeded or not; callers that care check
    // them before they receive.
    void Ask(int address) { driver_.Send(0, address, Query, QueryLength, gpib::NLend); }

    // Receives into a buffer of canaries and returns the whole buffer, so that a test
    // sees every byte the call wrote, wanted or not.
    std::string ReceiveIntoCanaries(int address, long count = BufferSize)
    {
        std::string buffer(static_cast<std::size_t>(BufferSize), static_cast<char>(Canary));
        driver_.Receive(0, address, buffer.data(), count, gpib::STOPend);
        return buffer;
    }

    static std::string Canaries(std::size_t count) { return std::string(count, static_cast<char>(Canary)); }

    // What was written must not exceed BufferSize, or the unsigned subtraction wraps round. The 23
    // bytes of Identity are followed by 77 canaries.
    static std::string ThenCanaries(std::string_view written)
    {
        return std::string(written) + Canaries(static_cast<std::size_t>(BufferSize) - written.size());
    }
};

TEST_F(TransferTest, ReceiveDeliversTheWholeReplyAndTouchesNoOtherByte)
{
    Ask(5);
    EXPECT_EQ(StatusCells(), Sent);
    EXPECT_EQ(ReceiveIntoCanaries(5), ThenCanaries(Identity));
    EXPECT_EQ(StatusCells(), Complete(static_cast<int>(Identity.size())));
}

TEST_F(TransferTest, ReplyBytesArriveUnchanged)
{
    Ask(6);
    // The length is given because the first byte is zero; without it the view would be empty.
    EXPECT_EQ(ReceiveIntoCanaries(6), ThenCanaries(std::string_view("\x00\x0A\xFF\x41", 4)));
    EXPECT_EQ(StatusCells(), Complete(4));
}

TEST_F(TransferTest, ShortBufferTakesTheReplyInPiecesAndTheReplyOnlyOnce)
{
    Ask(5);
    constexpr long Piece = 10;
    GuardedArray<char> piece(Piece);
    driver_.Receive(0, 5, piece.data(), Piece, gpib::STOPend);
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL | gpib::CIC, 0, Piece})) << "no END before the reply is over";
    EXPECT_EQ(std::string(piece.data(), Piece), Identity.substr(0, Piece));

    // The other 13 of the 23 bytes come with END. The receive after that finds nothing owed and
    // times out with a count of 0.
    EXPECT_EQ(ReceiveIntoCanaries(5), ThenCanaries(Identity.substr(Piece)));
    EXPECT_EQ(StatusCells(), Complete(static_cast<int>(Identity.size() - Piece)));

    EXPECT_EQ(ReceiveIntoCanaries(5), Canaries(BufferSize));
    EXPECT_EQ(StatusCells(), TimedOut(0));
}

// The received text gives both the expected bytes and, by its length, the expected ibcnt.
struct TimeOut {
    const char* name;
    int address;
    bool askFirst;
    const char* received;
};

void PrintTo(const TimeOut& timeOut, std::ostream* out)
{
    *out << timeOut.name;
}

class TimeOutTest : public TransferTest, public ::testing::WithParamInterface<TimeOut> { };

TEST_P(TimeOutTest, WritesWhatArrivedBeforeTheTimeOut)
{
    if (GetParam().askFirst) {
        Ask(GetParam().address);
    }
    const std::string_view received = GetParam().received;
    EXPECT_EQ(ReceiveIntoCanaries(GetParam().address), ThenCanaries(received));
    EXPECT_EQ(StatusCells(), TimedOut(static_cast<int>(received.size())));
}

// Address 5 has a reply but owes none until asked. At address 11 the send itself fails, so its
// reply never becomes due.
INSTANTIATE_TEST_SUITE_P(
    Transfer, TimeOutTest,
    ::testing::Values(TimeOut{"AfterThreeBytes", 7, true, "ABC"}, TimeOut{"BeforeTheFirstByte", 8, true, ""},
                      TimeOut{"InstrumentWithNothingToSay", 10, true, ""}, TimeOut{"NothingAskedFirst", 5, false, ""},
                      TimeOut{"NoInstrumentAtAddress", 20, false, ""}, TimeOut{"AfterAFailedSend", 11, true, ""}),
    CaseName());

struct Addressed {
    const char* name;
    int board;
    int address;
    Cells sendCells;
    Cells clearCells;
};

void PrintTo(const Addressed& addressed, std::ostream* out)
{
    *out << addressed.name;
}

class AddressedCallTest : public TransferTest, public ::testing::WithParamInterface<Addressed> { };

TEST_P(AddressedCallTest, ReachOnlyAnInstrumentAtThatAddress)
{
    driver_.Send(GetParam().board, GetParam().address, Query, QueryLength, gpib::NLend);
    EXPECT_EQ(StatusCells(), GetParam().sendCells);
    driver_.DevClear(GetParam().board, GetParam().address);
    EXPECT_EQ(StatusCells(), GetParam().clearCells);
}

// 0x8005 is 32773, and read as a signed 16-bit number it is -32763. Only the first form reaches
// the instrument, so the address must not be narrowed on the way. The configured failure at
// address 11 applies to Send alone; a device clear there still completes.
INSTANTIATE_TEST_SUITE_P(
    Transfer, AddressedCallTest,
    ::testing::Values(Addressed{"Instrument", 0, 5, Sent, {gpib::CMPL, 0, 0}},
                      Addressed{"ZeroExtendedHighAddress", 0, 32773, Sent, {gpib::CMPL, 0, 0}},
                      Addressed{"SignExtendedHighAddress", 0, -32763, NoListener, NoListener},
                      Addressed{"NoInstrument", 0, 20, NoListener, NoListener},
                      Addressed{"ConfiguredSendFailure", 0, 11, {0xC120, 6, 3}, {gpib::CMPL, 0, 0}},
                      Addressed{"BoardMissingFromBench", 4, 5, {gpib::ERR, gpib::ENEB, 0}, {gpib::ERR, gpib::ENEB, 0}}),
    CaseName());

TEST_F(TransferTest, DeviceClearDropsTheReplyTheInstrumentOwed)
{
    Ask(5);
    driver_.DevClear(0, 5);
    // Without the clear this receive would deliver the 23 bytes of Identity.
    EXPECT_EQ(ReceiveIntoCanaries(5), Canaries(BufferSize));
    EXPECT_EQ(StatusCells(), TimedOut(0));
}

struct BadBuffer {
    const char* name;
    bool send;
    bool nullBuffer;
    long count;
};

void PrintTo(const BadBuffer& bad, std::ostream* out)
{
    *out << bad.name;
}

class BadBufferTest : public TransferTest, public ::testing::WithParamInterface<BadBuffer> { };

TEST_P(BadBufferTest, IsRefusedWithoutTouchingIt)
{
    const BadBuffer& bad = GetParam();
    std::string buffer = Canaries(BufferSize);
    char* data = bad.nullBuffer ? nullptr : buffer.data();
    if (bad.send) {
        driver_.Send(0, 5, data, bad.count, gpib::NLend);
    } else {
        // With a reply owed, the receive can be refused only for its arguments and not end in a
        // time-out.
        Ask(5);
        driver_.Receive(0, 5, data, bad.count, gpib::STOPend);
    }
    EXPECT_EQ(StatusCells(), BadArgument);
    EXPECT_EQ(buffer, Canaries(BufferSize));
}

INSTANTIATE_TEST_SUITE_P(Transfer, BadBufferTest,
                         ::testing::Values(BadBuffer{"SendFromNull", true, true, 5},
                                           BadBuffer{"SendZeroBytes", true, false, 0},
                                           BadBuffer{"SendNegativeCount", true, false, -1},
                                           BadBuffer{"ReceiveIntoNull", false, true, BufferSize},
                                           BadBuffer{"ReceiveZeroBytes", false, false, 0},
                                           BadBuffer{"ReceiveNegativeCount", false, false, -5}),
                         CaseName());

struct Wait {
    const char* name;
    int address;
    bool askFirst;
};

void PrintTo(const Wait& wait, std::ostream* out)
{
    *out << wait.name;
}

class WaitTest : public TransferTest, public ::testing::WithParamInterface<Wait> { };

TEST_P(WaitTest, ReceiveTakesAtLeastTheConfiguredTime)
{
    if (GetParam().askFirst) {
        Ask(GetParam().address);
    }
    // Started after the send, so that only the receive is timed. The check has no upper bound,
    // since a busy machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    ReceiveIntoCanaries(GetParam().address);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

// Address 12 waits 40 ms before it replies; address 13 owes nothing and runs into its own time-out
// of 40 ms.
INSTANTIATE_TEST_SUITE_P(Transfer, WaitTest,
                         ::testing::Values(Wait{"ReplyDelay", 12, true}, Wait{"TimeOutWait", 13, false}), CaseName());

}  // namespace
}  // namespace gpibsim::testing
