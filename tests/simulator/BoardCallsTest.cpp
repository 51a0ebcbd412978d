/*
 * Checks return values and status cells of the calls that concern a whole board, together with
 * ReadStatusByte, on a bench that has boards 0 and 3 but not 1. The status tests for ibfind,
 * SendIFC and ibonl first run LeaveOtherCells(), then make the call and compare all three cells.
 * The tables for ibfind and SendIFC hold one row per kind of argument, and both share the cells
 * expected for a missing board.
 */
#include "SimulatorTest.h"
#include "common/CaseName.h"

namespace gpibsim::testing {
namespace {

// The gap between the numbers shows that a board is found by its number and not by its place:
// board 3 is second here, yet its descriptor is 0x103. In this raw string the \n reaches the bench
// parser as two characters.
constexpr const char* BoardsZeroAndThree = R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "R\n"

[[board]]
number = 3
interface_clear_fails = true
)";

// Every status test first makes a call that leaves other values in all three cells,
// so that a cell the call under test forgets to set shows.
class BoardCallsTest : public SimulatorTest {
protected:
    // Needs a bench with an instrument at address 5 on board 0 and without a board 1.
    void LeaveOtherCells()
    {
        driver_.Send(0, 5, "*IDN?", 5, gpib::NLend);
        ASSERT_EQ(StatusCells(), (Cells{gpib::CMPL | gpib::CIC, 0, 5}));
        driver_.SendIFC(1);
        ASSERT_EQ(StatusCells(), (Cells{gpib::ERR, gpib::ENEB, 0}));
        // Sends again because the failed SendIFC left ibcnt at 0, which is also what the tests
        // expect. After this call it is 5, so a forgotten ibcnt shows.
        driver_.Send(0, 5, "*IDN?", 5, gpib::NLend);
    }
};

struct BoardName {
    const char* name;
    const char* board;
    // 0x100 plus the board number, or -1 when ibfind fails.
    int descriptor;
    Cells cells;
};

void PrintTo(const BoardName& boardName, std::ostream* out)
{
    *out << boardName.name;
}

class IbfindTest : public BoardCallsTest, public ::testing::WithParamInterface<BoardName> { };

TEST_P(IbfindTest, GivesDescriptorsForBoardsOfTheBenchOnly)
{
    UseBench(BoardsZeroAndThree);
    LeaveOtherCells();
    EXPECT_EQ(driver_.ibfind(GetParam().board), GetParam().descriptor);
    EXPECT_EQ(StatusCells(), GetParam().cells);
}

constexpr Cells Found{gpib::CMPL, 0, 0};
// For a well-formed name whose board is not on the bench. A name of the wrong form gives EDVR
// instead, as in NotABoardName.
constexpr Cells NoSuchBoard{gpib::ERR, gpib::ENEB, 0};
constexpr Cells NotABoardName{gpib::ERR, gpib::EDVR, 0};

// The number too large to hold must count as a missing board and not wrap round to one that
// exists. "GPIB00" and "GPIB-0" are refused although their number would be 0, so a board has one
// spelling.
INSTANTIATE_TEST_SUITE_P(
    BoardCalls, IbfindTest,
    ::testing::Values(BoardName{"FirstBoard", "GPIB0", 0x100, Found}, BoardName{"LaterBoard", "GPIB3", 0x103, Found},
                      BoardName{"BoardMissingFromBench", "GPIB1", -1, NoSuchBoard},
                      BoardName{"NumberBeyondLastBoard", "GPIB32", -1, NoSuchBoard},
                      BoardName{"NumberTooLargeToHold", "GPIB99999999999999999999999", -1, NoSuchBoard},
                      BoardName{"LowerCase", "gpib0", -1, NotABoardName},
                      BoardName{"LeadingZero", "GPIB00", -1, NotABoardName},
                      BoardName{"TrailingSpace", "GPIB0 ", -1, NotABoardName},
                      BoardName{"SignedNumber", "GPIB-0", -1, NotABoardName},
                      BoardName{"NoNumber", "GPIB", -1, NotABoardName}, BoardName{"Empty", "", -1, NotABoardName},
                      BoardName{"NullPointer", nullptr, -1, NotABoardName}),
    CaseName());

struct InterfaceClear {
    const char* name;
    int board;
    Cells cells;
};

void PrintTo(const InterfaceClear& clear, std::ostream* out)
{
    *out << clear.name;
}

class SendIFCTest : public BoardCallsTest, public ::testing::WithParamInterface<InterfaceClear> { };

TEST_P(SendIFCTest, TakesControlOnlyOfAWorkingBoard)
{
    UseBench(BoardsZeroAndThree);
    LeaveOtherCells();
    driver_.SendIFC(GetParam().board);
    EXPECT_EQ(StatusCells(), GetParam().cells);
}

// A successful clear adds CIC and ATN to CMPL. Board 3 exists but has interface_clear_fails set,
// so it gives ECIC, while an absent or negative number gives ENEB.
INSTANTIATE_TEST_SUITE_P(
    BoardCalls, SendIFCTest,
    ::testing::Values(InterfaceClear{"WorkingBoard", 0, {gpib::CMPL | gpib::CIC | gpib::ATN, 0, 0}},
                      InterfaceClear{"BoardWhoseClearFails", 3, {gpib::ERR, gpib::ECIC, 0}},
                      InterfaceClear{"BoardMissingFromBench", 1, NoSuchBoard},
                      InterfaceClear{"NegativeBoard", -1, NoSuchBoard}),
    CaseName());

TEST_F(BoardCallsTest, IbonlCompletes)
{
    UseBench(BoardsZeroAndThree);
    LeaveOtherCells();
    // The return value is ibsta itself, so it must match the first cell checked below.
    EXPECT_EQ(driver_.ibonl(0x100, 0), gpib::CMPL);
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL, 0, 0}));
}

TEST_F(BoardCallsTest, InstrumentsNeverRequestServiceAndNullPointersAreRefused)
{
    UseBench(BoardsZeroAndThree);
    // Starts at a value other than 0, as serviceRequested does below, so that a call which writes
    // nothing is noticed.
    short statusByte = 0x55;
    driver_.ReadStatusByte(0, 5, &statusByte);
    EXPECT_EQ(statusByte, 0);
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL, 0, 0}));

    short serviceRequested = 1;
    driver_.WaitSRQ(0, &serviceRequested);
    EXPECT_EQ(serviceRequested, 0);
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL, 0, 0}));

    driver_.ReadStatusByte(0, 5, nullptr);
    EXPECT_EQ(StatusCells(), (Cells{gpib::ERR, gpib::EARG, 0}));
    driver_.WaitSRQ(0, nullptr);
    EXPECT_EQ(StatusCells(), (Cells{gpib::ERR, gpib::EARG, 0}));
}

}  // namespace
}  // namespace gpibsim::testing
