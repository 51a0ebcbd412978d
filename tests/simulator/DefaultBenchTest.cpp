/*
 * Checks bench data directly, without loading the simulator library. One test walks the built-in
 * bench and requires distinct board numbers, usable addresses, proper identification replies and
 * none of the delays or failures a bench can ask for. The other parses the example bench file from
 * the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "simulator/BenchParser.h"
#include "simulator/DefaultBench.h"

namespace gpibsim {
namespace {

using namespace std::chrono_literals;

// The four comma-separated fields of an IEEE 488.2 identification reply.
bool IsIdentificationReply(const std::string& reply)
{
    // The first line end must also be the last character. An empty reply fails here, before size()
    // - 1 is used below.
    if (!reply.ends_with('\n') || reply.find('\n') != reply.size() - 1) {
        return false;
    }
    std::istringstream fields(reply.substr(0, reply.size() - 1));
    int count = 0;
    for (std::string field; std::getline(fields, field, ',');) {
        // "A,B,1,2" gives four fields and passes, while "A,,1,2" stops at its second field.
        if (field.empty()) {
            return false;
        }
        ++count;
    }
    return count == 4;
}

TEST(DefaultBenchTest, OffersBoardsOfWellBehavedIdentifyingInstruments)
{
    const Bench bench = DefaultBench();
    ASSERT_GE(bench.boards.size(), 2U);
    std::set<int> numbers;
    std::size_t instruments = 0;
    for (const Board& board : bench.boards) {
        // insert() reports false for a number that is already in the set.
        EXPECT_TRUE(numbers.insert(board.number).second) << "board " << board.number << " twice";
        EXPECT_FALSE(board.interfaceClearFails);
        EXPECT_EQ(board.searchDelay, 0ms);
        for (const Instrument& instrument : board.instruments) {
            ++instruments;
            // GPIB primary addresses run from 0 to 30, and 0 is usually the controller's own.
            EXPECT_GE(instrument.address, 1);
            EXPECT_LE(instrument.address, 30);
            EXPECT_TRUE(IsIdentificationReply(instrument.reply)) << instrument.reply;
            EXPECT_EQ(instrument.replyDelay, 0ms);
            EXPECT_FALSE(instrument.timeoutAfter.has_value());
            EXPECT_FALSE(instrument.sendFailure.has_value());
        }
        // A board can list listeners that are no instruments, so the first entry must be shown to
        // lead to one.
        EXPECT_NE(board.FindInstrument(board.ListenerEntries().front()), nullptr);
    }
    EXPECT_GE(instruments, 4U);
}

TEST(DefaultBenchTest, ShippedExampleBenchFileIsValid)
{
    const std::string path = VOSTREL_SOURCE_DIR "/simulator/benches/example.toml";
    // Binary mode hands the line ends to the parser unchanged.
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    const BenchOrError parsed = ParseBench(text.str(), path);
    // Reports the parser's own description; std::get on an error would just throw.
    if (const BenchError* error = std::get_if<BenchError>(&parsed)) {
        FAIL() << DescribeBenchError(*error);
    }
    EXPECT_FALSE(std::get<Bench>(parsed).boards.empty());
}

}  // namespace
}  // namespace gpibsim
