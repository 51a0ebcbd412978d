/*
 * Checks how FindLstn reads an address list and fills a result list. The fixture fills the results
 * with a canary before each test, so slots the call left alone can be told from written ones.
 * Where an overrun matters, the list lies in guarded memory and one element too many crashes the
 * test. The bench's three boards serve different cases: raw listener entries, instruments in
 * unsorted order, and a search delay without listeners.
 */
#include <array>
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "GuardedMemory.h"
#include "SimulatorTest.h"
#include "common/CaseName.h"

namespace gpibsim::testing {
namespace {

// Board 0 lists its listeners directly, including 0 and a value above 0x7FFF, to show that entries
// are neither checked nor changed.
constexpr const char* SearchBench = R"(
[[board]]
number = 0
listeners = [5, 0, 7, 0x8005]

[[board]]
number = 1
  [[board.instrument]]
  address = 9
  [[board.instrument]]
  address = 4

[[board]]
number = 2
search_delay_ms = 25
)";

// Differs from the end marker and from all addresses on the bench.
constexpr gpib::Address Canary = 0xBEEF;
constexpr int ResultSlots = 8;

class ListenerSearchTest : public SimulatorTest {
protected:
    ListenerSearchTest() { results_.fill(Canary); }

    // The addresses, then the end marker, which touches a guard page: reading one
    // element past the marker crashes the test.
    static void FillAddressList(GuardedArray<gpib::Address>& list, std::initializer_list<gpib::Address> addresses)
    {
        // The list must have exactly one element more than there are addresses; with a longer one
        // the marker would not touch the guard page.
        std::size_t index = 0;
        for (const gpib::Address address : addresses) {
            list[index++] = address;
        }
        list[index] = gpib::AddressListEnd;
    }

    std::vector<gpib::Address> Results() const { return {results_.begin(), results_.end()}; }

    std::array<gpib::Address, ResultSlots> results_{};
};

TEST_F(ListenerSearchTest, ReadsTheAddressListUpToItsEndMarkerAndNoFurther)
{
    UseBench(SearchBench);
    GuardedArray<gpib::Address> list(4);
    FillAddressList(list, {1, 2, 3});
    driver_.FindLstn(1, list.data(), results_.data(), ResultSlots);
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL, 0, 2}));
    // The results are the bench's instruments in the order of the file, not sorted and not limited
    // to the addresses asked for.
    EXPECT_EQ(Results(), (std::vector<gpib::Address>{9, 4, Canary, Canary, Canary, Canary, Canary, Canary}));
    ASSERT_FALSE(LogLines().empty());
    EXPECT_EQ(LogLines().back(), "FindLstn board=1 addresses=1,2,3 end=FFFF limit=8 -> ibsta=0100 iberr=0 ibcnt=2");
}

TEST_F(ListenerSearchTest, WritesRawListenerEntriesVerbatim)
{
    UseBench(SearchBench);
    // The element after the marker would show up in the log or the delay if it were read, but the
    // results depend on the bench alone.
    const gpib::Address list[] = {1, 2, gpib::AddressListEnd, Canary};
    driver_.FindLstn(0, list, results_.data(), ResultSlots);
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL, 0, 4}));
    // The 0 in second place does not end the results.
    EXPECT_EQ(Results(), (std::vector<gpib::Address>{5, 0, 7, 0x8005, Canary, Canary, Canary, Canary}));
}

TEST_F(ListenerSearchTest, WritesNoMoreEntriesThanTheLimit)
{
    UseBench(SearchBench);
    const gpib::Address list[] = {1, gpib::AddressListEnd};
    // Board 0 has four entries, so writing a third would hit the guard page. ibcnt gives the
    // number written, 2, and not the number available.
    GuardedArray<gpib::Address> twoSlots(2);
    driver_.FindLstn(0, list, twoSlots.data(), 2);
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL, 0, 2}));
    EXPECT_EQ(twoSlots[0], 5);
    EXPECT_EQ(twoSlots[1], 0);
}

// A list that lost its marker is read no further than any bus could need.
TEST_F(ListenerSearchTest, RefusesAListWithoutEndMarker)
{
    UseBench(SearchBench);
    // The search has to give up within this many elements, because the next one lies on the guard
    // page.
    constexpr std::size_t Length = 1024;
    GuardedArray<gpib::Address> list(Length);
    for (std::size_t i = 0; i < Length; ++i) {
        list[i] = 1;
    }
    driver_.FindLstn(1, list.data(), results_.data(), ResultSlots);
    EXPECT_EQ(StatusCells(), (Cells{gpib::ERR, gpib::EARG, 0}));
    EXPECT_EQ(Results(), std::vector<gpib::Address>(ResultSlots, Canary));
    ASSERT_FALSE(LogLines().empty());
    // Without a marker there is none to log, so the "end=" part is left out.
    EXPECT_EQ(LogLines().back().find("end="), std::string::npos);
}

TEST_F(ListenerSearchTest, WaitsTheSearchDelayForEachAddressRead)
{
    UseBench(SearchBench);
    const gpib::Address list[] = {1, 2, 3, gpib::AddressListEnd};
    const auto start = std::chrono::steady_clock::now();
    driver_.FindLstn(2, list, results_.data(), ResultSlots);
    // Three addresses at 25 ms each make 75 ms; the end marker adds no wait. There is no upper
    // bound, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(75));
    // Finding no listener is a success with a count of 0, not an error.
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL, 0, 0}));
}

struct BadSearch {
    const char* name;
    int board;
    // False passes a null pointer in place of the list, and resultList does the same for the
    // results.
    bool addressList;
    bool resultList;
    int limit;
    int iberr;
};

void PrintTo(const BadSearch& search, std::ostream* out)
{
    *out << search.name;
}

class BadListenerSearchTest : public ListenerSearchTest, public ::testing::WithParamInterface<BadSearch> { };

TEST_P(BadListenerSearchTest, FailsWithoutWritingAnEntry)
{
    UseBench(SearchBench);
    const gpib::Address list[] = {1, gpib::AddressListEnd};
    const BadSearch& search = GetParam();
    driver_.FindLstn(search.board, search.addressList ? list : nullptr, search.resultList ? results_.data() : nullptr,
                     search.limit);
    EXPECT_EQ(StatusCells(), (Cells{gpib::ERR, search.iberr, 0}));
    EXPECT_EQ(Results(), std::vector<gpib::Address>(ResultSlots, Canary));
}

// A row spoils one argument and keeps the others valid, so the error can be traced to that
// argument. A missing board gives ENEB, a bad pointer or limit EARG.
INSTANTIATE_TEST_SUITE_P(ListenerSearch, BadListenerSearchTest,
                         ::testing::Values(BadSearch{"BoardMissingFromBench", 7, true, true, ResultSlots, gpib::ENEB},
                                           BadSearch{"NullAddressList", 0, false, true, ResultSlots, gpib::EARG},
                                           BadSearch{"NullResultList", 0, true, false, ResultSlots, gpib::EARG},
                                           BadSearch{"ZeroLimit", 0, true, true, 0, gpib::EARG},
                                           BadSearch{"NegativeLimit", 0, true, true, -1, gpib::EARG}),
                         CaseName());

}  // namespace
}  // namespace gpibsim::testing
