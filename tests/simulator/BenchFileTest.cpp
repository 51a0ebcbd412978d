/*
 * Checks how bench text becomes a Bench, or a BenchError naming the source, line and problem.
 * Valid text goes through ParsedOrFailed, which unwraps the result so that the tests can look at
 * boards, instruments and defaults. Two parameterised suites feed ParseBench bad input directly:
 * one pins the exact line and the start of the message, the other asks for no more than a
 * printable refusal. Expected line numbers depend on the shared text prefixes OneBoard and
 * OneInstrument, so changing those shifts the cases built on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simulator/BenchParser.h"
#include "common/CaseName.h"

namespace gpibsim {
namespace {

using namespace std::chrono_literals;

// Unwraps a parse that is expected to succeed. On an error it records a failure with the
// description and returns a Bench without boards, so callers assert the board count before they
// index.
Bench ParsedOrFailed(std::string_view text)
{
    BenchOrError parsed = ParseBench(text, "bench.toml");
    if (const BenchError* error = std::get_if<BenchError>(&parsed)) {
        // ADD_FAILURE is used because the fatal ASSERT macros cannot stand in a function that
        // returns a value.
        ADD_FAILURE() << DescribeBenchError(*error);
        return {};
    }
    // The error alternative was ruled out above, so std::get cannot throw here; the move avoids
    // copying the boards.
    return std::get<Bench>(std::move(parsed));
}

TEST(BenchFileTest, ReadsEveryKeyOfBoardAndInstrument)
{
    // Uses the optional keys together, with values that differ from their defaults, so a key that
    // is read but not stored shows up below.
    const Bench bench = ParsedOrFailed(R"(
[[board]]
number = 2
interface_clear_fails = true
search_delay_ms = 1.5
listeners = [5, 0, 7, 0x8005]

  [[board.instrument]]
  address = 0x8005
  reply_bytes = [0x41, 0x00, 0x0A, 0xFF]
  reply_delay_ms = 20
  timeout_after = 3
  timeout_ms = 250.5
  send_fails = { ibsta = 0xC120, iberr = 6, ibcnt = 0 }

  [[board.instrument]]
  address = 9
  reply = "MÜ,X,1,2\n"
)");
    ASSERT_EQ(bench.boards.size(), 1U);
    const Board& board = bench.boards[0];
    EXPECT_EQ(board.number, 2);
    EXPECT_TRUE(board.interfaceClearFails);
    // Delays may be fractions of a millisecond; rounding to whole ones would give 1ms or 2ms here.
    EXPECT_EQ(board.searchDelay, 1.5ms);
    // An explicit list is kept as written, with its zero entry and with 5 and 7, for which the
    // board has no instrument.
    EXPECT_EQ(board.ListenerEntries(), (std::vector<gpib::Address>{5, 0, 7, 0x8005}));

    ASSERT_EQ(board.instruments.size(), 2U);
    const Instrument& stalling = board.instruments[0];
    EXPECT_EQ(stalling.address, 0x8005);
    // The length of 4 is given because the reply holds a zero byte, at which a plain C string
    // would end after "A".
    EXPECT_EQ(stalling.reply, std::string("A\0\n\xFF", 4));
    EXPECT_EQ(stalling.replyDelay, 20ms);
    EXPECT_EQ(stalling.timeoutAfter, 3U);
    EXPECT_EQ(stalling.timeoutWait, 250.5ms);
    // Asserted first, as the lines below dereference the optional.
    ASSERT_TRUE(stalling.sendFailure.has_value());
    EXPECT_EQ(stalling.sendFailure->ibsta, 0xC120);
    EXPECT_EQ(stalling.sendFailure->iberr, 6);
    EXPECT_EQ(stalling.sendFailure->ibcnt, 0);

    // A text reply is stored as the UTF-8 bytes of the file, so Ü is the two bytes C3 9C.
    EXPECT_EQ(board.instruments[1].reply, "M\xC3\x9C,X,1,2\n");
}

TEST(BenchFileTest, LeavesUnsetKeysAtWellBehavedDefaults)
{
    const Bench bench = ParsedOrFailed("[[board]]\nnumber = 0\n[[board.instrument]]\naddress = 4\n");
    ASSERT_EQ(bench.boards.size(), 1U);
    const Board& board = bench.boards[0];
    EXPECT_FALSE(board.interfaceClearFails);
    EXPECT_EQ(board.searchDelay, 0ms);
    // An unset list is distinct from an empty one: unset means that the listeners are taken from
    // the instruments.
    EXPECT_FALSE(board.listeners.has_value());
    ASSERT_EQ(board.instruments.size(), 1U);
    const Instrument& instrument = board.instruments[0];
    EXPECT_EQ(instrument.reply, "");
    EXPECT_EQ(instrument.replyDelay, 0ms);
    // No value means that no timeout was asked for; it is not the same as a count of 0, which the
    // key also accepts.
    EXPECT_FALSE(instrument.timeoutAfter.has_value());
    EXPECT_EQ(instrument.timeoutWait, 0ms);
    EXPECT_FALSE(instrument.sendFailure.has_value());
}

TEST(BenchFileTest, EmptyFileIsABenchWithoutBoards)
{
    // A file with nothing but a comment is valid, not an error.
    EXPECT_TRUE(ParsedOrFailed("# nothing connected\n").boards.empty());
}

TEST(BenchFileTest, ListenersDefaultToInstrumentAddressesInBenchOrder)
{
    const Bench bench = ParsedOrFailed(R"(
[[board]]
number = 1
  [[board.instrument]]
  address = 9
  [[board.instrument]]
  address = 3
  [[board.instrument]]
  address = 0x8005
)");
    ASSERT_EQ(bench.boards.size(), 1U);
    // The order is that of the file, not sorted by address: 9 stays before 3.
    EXPECT_EQ(bench.boards[0].ListenerEntries(), (std::vector<gpib::Address>{9, 3, 0x8005}));
}

TEST(BenchFileTest, InstrumentIsFoundOnlyByItsZeroExtendedAddress)
{
    const Bench bench = ParsedOrFailed("[[board]]\nnumber = 0\n[[board.instrument]]\naddress = 0x8005\n");
    // Asserted because the pointer is dereferenced two lines below.
    ASSERT_NE(bench.FindBoard(0), nullptr);
    EXPECT_EQ(bench.FindBoard(1), nullptr);
    const Board& board = *bench.FindBoard(0);
    // 0x8005 is 32773 when zero-extended. The same 16 bits read as signed are -32763, and the low
    // byte alone is 5; neither of those may match.
    EXPECT_NE(board.FindInstrument(32773), nullptr);
    EXPECT_EQ(board.FindInstrument(-32763), nullptr) << "a sign-extended 0x8005 is another address";
    EXPECT_EQ(board.FindInstrument(5), nullptr);
}

// A bench text that must be refused, with the line and message expected for it.
struct MalformedBench {
    const char* name;
    std::string text;
    // Counted from 1. A missing key has no line of its own, so the header of its table is named
    // instead.
    std::uint32_t line;
    // What the message starts with; whole for the reader's own messages, the gist for
    // syntax errors, whose wording belongs to the TOML library.
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const MalformedBench& malformed, std::ostream* out)
{
    *out << malformed.name;
}

class MalformedBenchTest : public ::testing::TestWithParam<MalformedBench> { };

TEST_P(MalformedBenchTest, IsRefusedNamingFileLineAndProblem)
{
    const BenchOrError parsed = ParseBench(GetParam().text, "bad.toml");
    const BenchError* error = std::get_if<BenchError>(&parsed);
    // Also guards the dereferences below; the text is printed so that a wrongly accepted case can
    // be read in the log.
    ASSERT_NE(error, nullptr) << "accepted:\n" << GetParam().text;
    EXPECT_EQ(error->sourceName, "bad.toml");
    EXPECT_EQ(error->line, GetParam().line);
    // A prefix match lets the TOML library add its own details after the gist of a syntax error.
    EXPECT_TRUE(error->problem.starts_with(GetParam().problem))
        << "problem: " << error->problem << "\nexpected: " << GetParam().problem;
}

constexpr const char* OneBoard = "[[board]]\nnumber = 0\n";
constexpr const char* OneInstrument = "[[board]]\nnumber = 0\n[[board.instrument]]\n";

std::string With(const char* start, const char* rest)
{
    return std::string(start) + rest;
}

INSTANTIATE_TEST_SUITE_P(
    BenchFile, MalformedBenchTest,
    ::testing::Values(
        MalformedBench{"SyntaxError", "[[board]]\nnumber = \n", 2, "Error while parsing key-value pair"},
        MalformedBench{"UnknownTopLevelKey", "boards = 1\n", 1, "unknown key 'boards' in the bench file"},
        MalformedBench{"BoardAsPlainTable", "[board]\nnumber = 0\n", 1,
                       "board must be an array of tables ([[board]]), not a table"},
        MalformedBench{"MissingBoardNumber", "[[board]]\n", 1, "[[board]] needs 'number'"},
        MalformedBench{"BoardNumberOutOfRange", "[[board]]\nnumber = 32\n", 2, "board number 32 is out of range 0..31"},
        MalformedBench{"MisspeltBoardKey", With(OneBoard, "search_delay = 1\n"), 3,
                       "unknown key 'search_delay' in [[board]]"},
        MalformedBench{"ListenerEntryOutOfRange", With(OneBoard, "listeners = [1, 65536]\n"), 3,
                       "listeners entry 65536 is out of range 0..65535"},
        MalformedBench{"ListenersNotAnArray", With(OneBoard, "listeners = 5\n"), 3,
                       "listeners must be an array, not an integer"},
        MalformedBench{"InterfaceClearFailsNotABoolean", With(OneBoard, "interface_clear_fails = 1\n"), 3,
                       "interface_clear_fails must be true or false, not an integer"},
        MalformedBench{"NegativeDelay", With(OneBoard, "search_delay_ms = -1\n"), 3,
                       "search_delay_ms -1 is out of range 0..60000"},
        MalformedBench{"DelayNotANumber", With(OneBoard, "search_delay_ms = \"fast\"\n"), 3,
                       "search_delay_ms must be a number of milliseconds, not a string"},
        MalformedBench{"DelayNotANumberAtAll", With(OneBoard, "search_delay_ms = nan\n"), 3,
                       "search_delay_ms nan is out of range 0..60000"},
        MalformedBench{"DuplicateBoard", With(OneBoard, "[[board]]\nnumber = 0\n"), 4,
                       "board 0 appears twice (first on line 2)"},
        MalformedBench{"AddressOutOfRange", With(OneInstrument, "address = 70000\n"), 4,
                       "address 70000 is out of range 0..65535"},
        MalformedBench{"NegativeAddress", With(OneInstrument, "address = -1\n"), 4,
                       "address -1 is out of range 0..65535"},
        MalformedBench{"AddressNotAnInteger", With(OneInstrument, "address = \"5\"\n"), 4,
                       "address must be an integer, not a string"},
        MalformedBench{"MissingAddress", With(OneInstrument, "reply = 'x'\n"), 3,
                       "[[board.instrument]] needs 'address'"},
        MalformedBench{"MisspeltInstrumentKey", With(OneInstrument, "address = 5\nrepyl = 'x'\n"), 5,
                       "unknown key 'repyl' in [[board.instrument]]"},
        MalformedBench{"ReplyAndReplyBytes", With(OneInstrument, "address = 5\nreply = 'x'\nreply_bytes = [1]\n"), 6,
                       "an instrument has 'reply' or 'reply_bytes', not both"},
        MalformedBench{"ReplyByteOutOfRange", With(OneInstrument, "address = 5\nreply_bytes = [0, 256]\n"), 5,
                       "reply_bytes value 256 is out of range 0..255"},
        MalformedBench{"ReplyNotAString", With(OneInstrument, "address = 5\nreply = 7\n"), 5,
                       "reply must be a string, not an integer"},
        MalformedBench{"NegativeTimeoutAfter", With(OneInstrument, "address = 5\ntimeout_after = -1\n"), 5,
                       "timeout_after -1 is out of range 0..2147483647"},
        MalformedBench{"SendFailureWithoutIbcnt",
                       With(OneInstrument, "address = 5\nsend_fails = { ibsta = 0xC120, iberr = 6 }\n"), 5,
                       "send_fails needs 'ibcnt'"},
        MalformedBench{"SendFailureIbstaOutOfRange",
                       With(OneInstrument, "address = 5\nsend_fails = { ibsta = 0x10000, iberr = 6, ibcnt = 0 }\n"), 5,
                       "ibsta 65536 is out of range 0..65535"},
        MalformedBench{"SendFailureUnknownKey",
                       With(OneInstrument, "address = 5\nsend_fails = { ibsta = 1, iberr = 6, ibcnt = 0, why = 1 }\n"),
                       5, "unknown key 'why' in send_fails"},
        MalformedBench{"DuplicateInstrumentAddress",
                       With(OneInstrument, "address = 5\n[[board.instrument]]\naddress = 5\n"), 6,
                       "address 5 is used twice on board 0 (first on line 4)"}),
    CaseName());

TEST(BenchErrorTest, DescriptionNamesFileAndLineWhenThereIsOne)
{
    EXPECT_EQ(DescribeBenchError({"x.toml", 7, "address 70000 is out of range 0..65535"}),
              "bench file 'x.toml', line 7: address 70000 is out of range 0..65535");
    EXPECT_EQ(DescribeBenchError({"gone.toml", 0, "cannot be read (No such file or directory)"}),
              "bench file 'gone.toml': cannot be read (No such file or directory)");
}

struct Garbage {
    const char* name;
    // A std::string, because some inputs contain zero bytes and need an explicit length.
    std::string text;
};

void PrintTo(const Garbage& garbage, std::ostream* out)
{
    *out << garbage.name;
}

class GarbageBenchTest : public ::testing::TestWithParam<Garbage> { };

// The reader is also fed arbitrary bytes by a fuzz target; here are the inputs most
// likely to trip a parser. The problem is reported as one line of standard error,
// so it holds no control byte, whatever bytes the file quoted holds.
TEST_P(GarbageBenchTest, IsRefusedWithAProblemInsteadOfACrash)
{
    const BenchOrError parsed = ParseBench(GetParam().text, "garbage.toml");
    const BenchError* error = std::get_if<BenchError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->problem.empty());
    // The cast matters where char is signed: a byte of 0x80 or above would be negative, hence
    // below 0x20, and UTF-8 text in a message would be taken for control bytes.
    EXPECT_TRUE(std::ranges::none_of(error->problem, [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        << error->problem;
}

// The lengths 6 and 48 count the embedded zero bytes and must be changed along with their texts.
// The nested cases would exhaust the stack of a parser that recurses without a limit. In
// InvalidUtf8InReply, C3 opens a two-byte character but 28 cannot continue it.
INSTANTIATE_TEST_SUITE_P(
    BenchFile, GarbageBenchTest,
    ::testing::Values(
        Garbage{"BinaryBytes", std::string("\x00\xFF\xFE[[\x01", 6)},
        Garbage{"ZeroByteInABoolean", std::string("[[board]]\nnumber = 0\ninterface_clear_fails = t\0\n", 48)},
        Garbage{"UnclosedHeader", "[[board"}, Garbage{"DeeplyNestedArrays", "x = " + std::string(100000, '[')},
        Garbage{"DeeplyNestedInlineTables",
                [] {
                    // Built by a lambda called on the spot, since the std::string constructor can
                    // repeat one character but not a piece such as "{a = ". None of the 10000
                    // tables is closed.
                    std::string text = "x = ";
                    for (int i = 0; i < 10000; ++i) {
                        text += "{a = ";
                    }
                    return text;
                }()},
        Garbage{"IntegerBeyondSixtyFourBits", "[[board]]\nnumber = 99999999999999999999999\n"},
        Garbage{"InvalidUtf8InReply",
                "[[board]]\nnumber = 0\n[[board.instrument]]\naddress = 1\nreply = \"\xC3\x28\"\n"},
        Garbage{"StrayNonAsciiCharacter", "\xCF\xA4"},
        Garbage{"NonAsciiAfterValue", "[[board]]\nnumber = 0 \xC2\xA1\n"}, Garbage{"HeaderEndingInDot", "r = 0\n[."},
        Garbage{"BoardAsString", "board = \"GPIB0\"\n"}, Garbage{"BoardArrayOfIntegers", "board = [1, 2]\n"}),
    CaseName());

}  // namespace
}  // namespace gpibsim
