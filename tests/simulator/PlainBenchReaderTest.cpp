/*
 * Holds the quick bench reader to the general TOML reader with two parameterised suites over short
 * bench texts. For the first suite ReadPlainBench must return a bench equal to the one
 * ParseBenchAsToml makes. For the second it must return an empty optional, and ParseBench must
 * then give the same result as the general reader, bench or error alike. A text therefore belongs
 * in exactly one of the two lists, and a change in what the quick reader accepts moves cases from
 * one to the other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "simulator/BenchParser.h"
#include "simulator/PlainBenchReader.h"
#include "common/CaseName.h"

namespace gpibsim {
namespace {

// The name becomes part of the test's name through CaseName, so it must be unique within its suite
// and made of letters and digits. The text is a std::string because some benches are built at run
// time.
struct BenchText {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so a parameter is shown by its short name
// instead of as a dump of the struct.
void PrintTo(const BenchText& bench, std::ostream* out)
{
    *out << bench.name;
}

std::string ExampleBench()
{
    // Binary mode keeps the line ends as they are in the file, on Windows too.
    std::ifstream file(VOSTREL_SOURCE_DIR "/simulator/benches/example.toml", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// 32 boards of 32 listeners, the largest bench a bus can hold.
std::string FullBench()
{
    std::string text;
    for (int board = 0; board < 32; ++board) {
        text += "[[board]]\nnumber = " + std::to_string(board) + "\nlisteners = [";
        // Board 0 gives "listeners = [1, 2, ..., 32]": a comma follows each address below 32, and
        // the last one closes the array and the line.
        for (int address = 1; address <= 32; ++address)
            text += std::to_string(address) + (address < 32 ? ", " : "]\n");
    }
    // In TOML this table belongs to the latest [[board]], so the instrument lands on board 31, at
    // an address its listeners already name. The doubled backslash puts the two characters \n into
    // the bench text, where a raw line break would end the string too early.
    return text + "  [[board.instrument]]\n  address = 32\n  reply = \"LAST,INSTRUMENT,0032,1.0\\n\"\n";
}

// Files the quick way takes: it must make of each the very bench the general
// reader makes.
class PlainBenchTest : public ::testing::TestWithParam<BenchText> { };

TEST_P(PlainBenchTest, IsReadTheQuickWayAsTheGeneralReaderReadsIt)
{
    const std::optional<Bench> quick = ReadPlainBench(GetParam().text);
    // Has to be an ASSERT, since the comparison below dereferences the optional.
    ASSERT_TRUE(quick.has_value()) << "left to the general reader:\n" << GetParam().text;
    const BenchOrError general = ParseBenchAsToml(GetParam().text, "plain.toml");
    // The error is described only when the check fails, so std::get<BenchError> is not reached
    // while the variant holds a Bench. Stopping here also keeps std::get<Bench> below from
    // throwing.
    ASSERT_TRUE(std::holds_alternative<Bench>(general)) << DescribeBenchError(std::get<BenchError>(general)) << "\n"
                                                        << GetParam().text;
    EXPECT_TRUE(*quick == std::get<Bench>(general)) << GetParam().text;
}

// Several values here are the last ones accepted, with their neighbours in the other suite: board
// number 31 against 32, a delay of 60000 against 60000.5, ibsta 0xFFFF against 0x10000 and reply
// byte 255 against 256. The last instrument gives its reply before its address, so the order of
// keys must not matter.
INSTANTIATE_TEST_SUITE_P(
    BenchFile, PlainBenchTest,
    ::testing::Values(
        BenchText{"Example", ExampleBench()}, BenchText{"FullBench", FullBench()}, BenchText{"Empty", ""},
        BenchText{"CommentsAndBlankLinesOnly", "# nothing\n\n  \t# connected\n"},
        BenchText{"WindowsLineEnds", "[[board]]\r\nnumber = 3\r\n[[board.instrument]]\r\naddress = 7 # x\r\n"},
        BenchText{"NoLineEndAtTheEnd", "[[board]]\nnumber = 0"},
        BenchText{"EveryKeyAndKindOfValue",
                  "[[board]]\nnumber = 31\ninterface_clear_fails = false\nsearch_delay_ms = 0.25\n"
                  "listeners = [\n  0xFFFF, # the highest\n  0,\n  0x8005,\n]\n"
                  "[[board]]\nnumber = 0\ninterface_clear_fails = true\nsearch_delay_ms = 60000\nlisteners = []\n"
                  "  [[board.instrument]]\n  address = 0xabCD\n  reply = \"q\\\"\\\\\\b\\t\\n\\f\\r ~\"\n"
                  "  reply_delay_ms = 12.5\n  timeout_after = 2147483647\n  timeout_ms = 0\n"
                  "  send_fails = {ibcnt=0, iberr = 2147483647 ,ibsta = 0xFFFF}\n"
                  "  [[board.instrument]]\n  address = 0\n  reply_bytes = [0, 0xFF,255]\n"
                  "  [[board.instrument]]\n  reply = \"\"\n  address = 65535\n"}),
    CaseName());

// Files outside the plain part, and files that break a rule of a bench: the
// quick way leaves each to the general reader, so the file reads as the
// general reader alone reads it, errors with their lines included.
class OutsidePlainPartTest : public ::testing::TestWithParam<BenchText> { };

TEST_P(OutsidePlainPartTest, IsLeftToTheGeneralReader)
{
    EXPECT_FALSE(ReadPlainBench(GetParam().text).has_value()) << GetParam().text;
    // Both calls get the same file name, so that a difference can come only from how the text was
    // read.
    EXPECT_TRUE(ParseBench(GetParam().text, "other.toml") == ParseBenchAsToml(GetParam().text, "other.toml"));
}

// Both beginnings end with a complete line, so what a case appends falls into the table opened
// last: the board's for Board, the instrument's for Instrument.
constexpr const char* Board = "[[board]]\nnumber = 0\n";
constexpr const char* Instrument = "[[board]]\nnumber = 0\n[[board.instrument]]\naddress = 1\n";

// Two string literals cannot be joined with +, so the first is made a std::string.
std::string With(const char* start, const char* rest)
{
    return std::string(start) + rest;
}

INSTANTIATE_TEST_SUITE_P(
    BenchFile, OutsidePlainPartTest,
    ::testing::Values(
        // Valid TOML the quick way does not read.
        BenchText{"LiteralString", With(Instrument, "reply = 'x'\n")},
        BenchText{"MultiLineString", With(Instrument, "reply = \"\"\"x\"\"\"\n")},
        BenchText{"NonAsciiReply", With(Instrument, "reply = \"M\xC3\x9C\"\n")},
        BenchText{"UnicodeEscape", With(Instrument, "reply = \"\\u0041\"\n")},
        BenchText{"TabInString", With(Instrument, "reply = \"a\tb\"\n")},
        BenchText{"SignedInteger", With(Instrument, "timeout_after = +3\n")},
        BenchText{"NegativeErrorCode", With(Instrument, "send_fails = { ibsta = 1, iberr = -6, ibcnt = 0 }\n")},
        BenchText{"Underscores", With(Board, "search_delay_ms = 1_000\n")},
        BenchText{"Exponent", With(Board, "search_delay_ms = 1e3\n")},
        BenchText{"OctalInteger", With(Board, "search_delay_ms = 0o17\n")},
        BenchText{"SpacedHeader", "[[ board ]]\nnumber = 0\n"}, BenchText{"QuotedKey", "[[board]]\n\"number\" = 0\n"},
        BenchText{"ByteOrderMark", "\xEF\xBB\xBF[[board]]\nnumber = 0\n"},
        BenchText{"NonAsciiComment", "# M\xC3\x9C\n[[board]]\nnumber = 0\n"},
        // Not TOML, or no bench.
        BenchText{"LeadingZero", "[[board]]\nnumber = 07\n"},
        BenchText{"TwoValuesOnALine", "[[board]]\nnumber = 0 search_delay_ms = 1\n"},
        BenchText{"KeyTwice", "[[board]]\nnumber = 0\nnumber = 1\n"},
        BenchText{"KeyTwiceInInlineTable", With(Instrument, "send_fails = { ibsta = 1, ibsta = 1, ibcnt = 0 }\n")},
        BenchText{"KeyBeforeAnyBoard", "number = 0\n"}, BenchText{"InstrumentBeforeAnyBoard", "[[board.instrument]]\n"},
        BenchText{"LoneCarriageReturn", "[[board]]\rnumber = 0\n"},
        BenchText{"UnclosedString", With(Instrument, "reply = \"x\n")},
        BenchText{"UnclosedArray", With(Board, "listeners = [1, 2\n")},
        BenchText{"NestedArray", With(Board, "listeners = [[1]]\n")}, BenchText{"MissingNumber", "[[board]]\n"},
        BenchText{"BoardNumberOutOfRange", "[[board]]\nnumber = 32\n"},
        BenchText{"DuplicateBoard", "[[board]]\nnumber = 0\n[[board]]\nnumber = 0\n"},
        BenchText{"MissingAddress", With(Board, "[[board.instrument]]\nreply = \"x\"\n")},
        BenchText{"DuplicateAddress", With(Instrument, "[[board.instrument]]\naddress = 1\n")},
        BenchText{"ReplyAndReplyBytes", With(Instrument, "reply = \"x\"\nreply_bytes = [1]\n")},
        BenchText{"ReplyByteOutOfRange", With(Instrument, "reply_bytes = [256]\n")},
        BenchText{"DelayOutOfRange", With(Board, "search_delay_ms = 60000.5\n")},
        BenchText{"UnknownKey", With(Board, "search_delay = 1\n")},
        BenchText{"WrongType", With(Board, "interface_clear_fails = 1\n")},
        BenchText{"IbstaOutOfRange", With(Instrument, "send_fails = { ibsta = 0x10000, iberr = 6, ibcnt = 0 }\n")},
        BenchText{"SendFailureWithoutIbcnt", With(Instrument, "send_fails = { ibsta = 1, iberr = 6 }\n")},
        BenchText{"IntegerBeyondSixtyFourBits", "[[board]]\nnumber = 99999999999999999999999\n"}),
    CaseName());

}  // namespace
}  // namespace gpibsim
