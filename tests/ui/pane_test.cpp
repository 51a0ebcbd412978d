// The device properties pane as a user drives it with the mouse, off screen;
// the simulated driver's call log shows which instrument each click queried.

#include "common/CaseName.h"
#include "platform/testing/User.h"
#include "support/ExplorerUnderTest.h"
#include "support/TestBench.h"
#include "ui/measure_GPIB.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Board 0: instruments at 5 and 7; board 1: one at 9 and one whose listener
// entry has the high bit set.
const char* const Example = R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "ORBEL,OS-5,005,1.0\n"
  [[board.instrument]]
  address = 7
  reply = "ORBEL,OS-7,007,1.0\n"
[[board]]
number = 1
  [[board.instrument]]
  address = 9
  reply = "TANVIK,TV-9,009,2.1\n"
  [[board.instrument]]
  address = 0x8005
  reply = "TANVIK,TV-X,805,2.1\n"
)";

class Pane : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suites of this program share one window.
        if (Form1)
            return;
        Bench().Use(Bench().WriteBench("example.toml", Example));
        CreateExplorerUnderTest();
        User::ShowAndWait(*Form1);
    }

    void SetUp() override
    {
        Bench().Use(Bench().WriteBench("example.toml", Example));
        Form1->ListGPIB();
        User::ExpandAll(*Form1->TreeView1);
        Form1->Memo1->ClearLines();
        Bench().ClearLog();
    }

    static TTreeView& Tree() { return *Form1->TreeView1; }

    static TestBench& Bench()
    {
        static TestBench bench;
        return bench;
    }
};

struct ClickCase {
    const char* name;
    int index;
    std::string pane;
    std::string query;  // the start of the Send line after "Send "; none for no query
};

class ClickOnNode : public Pane, public testing::WithParamInterface<ClickCase> { };

TEST_P(ClickOnNode, ShowsTheInstrumentOrEmptiesThePane)
{
    const ClickCase& c = GetParam();
    Form1->Memo1->AddLine("typed by the user");
    User::ClickNode(Tree(), c.index);
    EXPECT_EQ(Form1->Memo1->Text(), c.pane);
    const std::vector<std::string> sends = Bench().Calls("Send");
    if (c.query.empty()) {
        EXPECT_TRUE(sends.empty());
        EXPECT_TRUE(Bench().Calls("DevClear").empty());
    } else {
        ASSERT_EQ(sends.size(), 1U);
        EXPECT_EQ(sends[0].rfind("Send " + c.query + " ", 0), 0U) << sends[0];
        EXPECT_EQ(Bench().Calls("Receive").size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExampleTree, ClickOnNode,
    testing::Values(ClickCase{"Root", 0, "", ""}, ClickCase{"FirstBoard", 1, "", ""},
                    ClickCase{"LaterBoard", 4, "", ""},
                    ClickCase{"SecondInstrumentOfBoard0", 3,
                              "Device Name = INST1\nGPIB Address = 7\nORBEL,OS-7,007,1.0\n", "board=0 address=7"},
                    ClickCase{"InstrumentOfBoard1", 5, "Device Name = INST0\nGPIB Address = 9\nTANVIK,TV-9,009,2.1\n",
                              "board=1 address=9"},
                    ClickCase{"AddressWithTheHighBitSet", 6,
                              "Device Name = INST1\nGPIB Address = -32763\nTANVIK,TV-X,805,2.1\n",
                              "board=1 address=32773"}),
    CaseName());

TEST_F(Pane, EveryClickQueriesAnew)
{
    User::ClickNode(Tree(), 2);
    User::WaitPastDoubleClick();
    User::ClickNode(Tree(), 2);
    EXPECT_EQ(Bench().Calls("Send").size(), 2U);
}

// A double click is one click: one query, not two.
TEST_F(Pane, DoubleClickQueriesOnce)
{
    User::WaitPastDoubleClick();
    User::DoubleClickNode(Tree(), 3);
    EXPECT_EQ(Bench().Calls("Send").size(), 1U);
    EXPECT_EQ(Form1->Memo1->Lines().at(0), "Device Name = INST1");
}

// The empty area below the nodes keeps the selection, so a click there
// queries the selected instrument again.
TEST_F(Pane, ClickBelowTheNodesKeepsTheSelection)
{
    User::ClickNode(Tree(), 3);
    Form1->Memo1->ClearLines();
    User::WaitPastDoubleClick();
    ASSERT_TRUE(User::ClickBelowNodes(Tree()));
    EXPECT_EQ(Tree().SelectedNode(), Tree().NodeAt(3));
    EXPECT_EQ(Bench().Calls("Send").size(), 2U);
    EXPECT_EQ(Form1->Memo1->Lines().at(0), "Device Name = INST1");
}

TEST_F(Pane, ClickWithNothingSelectedEmptiesThePane)
{
    User::WaitPastDoubleClick();
    Form1->Memo1->AddLine("typed by the user");
    ASSERT_TRUE(User::ClickBelowNodes(Tree()));
    EXPECT_EQ(Form1->Memo1->Text(), "");
    EXPECT_TRUE(Bench().Calls("Send").empty());
}

TEST_F(Pane, KeyboardSelectionSendsNothing)
{
    User::SelectWithKeyboard(Tree(), 2);
    EXPECT_EQ(Tree().SelectedNode(), Tree().NodeAt(2));
    EXPECT_TRUE(Bench().Calls("DevClear").empty());
}

struct KeyCase {
    const char* name;
    User::TKey key;
};

class KeyOnSelectedNode : public Pane, public testing::WithParamInterface<KeyCase> { };

// A keyboard user queries the selected instrument with a key, once per press,
// and a board node selected so only empties the pane.
TEST_P(KeyOnSelectedNode, ActsAsAClick)
{
    User::SelectWithKeyboard(Tree(), 3);
    User::Press(Tree(), GetParam().key);
    EXPECT_EQ(Form1->Memo1->Text(), "Device Name = INST1\nGPIB Address = 7\nORBEL,OS-7,007,1.0\n");
    EXPECT_EQ(Bench().Calls("Send").size(), 1U);

    User::SelectWithKeyboard(Tree(), 4);
    EXPECT_EQ(Bench().Calls("Send").size(), 1U) << "the arrow keys sent a query";
    User::Press(Tree(), GetParam().key);
    EXPECT_EQ(Form1->Memo1->Text(), "");
    EXPECT_EQ(Bench().Calls("Send").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, KeyOnSelectedNode,
                         testing::Values(KeyCase{"Enter", User::TKey::Return}, KeyCase{"Space", User::TKey::Space}),
                         CaseName());

// Name and address are on the screen while the instrument is being asked.
TEST_F(Pane, NameAndAddressArePaintedBeforeTheQuery)
{
    const User::TMemoPaintRecorder recorder(*Form1->Memo1);
    User::ClickNode(Tree(), 2);
    const std::vector<std::string>& painted = recorder.Painted();
    EXPECT_NE(std::find(painted.begin(), painted.end(), "Device Name = INST0\nGPIB Address = 5"), painted.end());
}

TEST_F(Pane, EditedTextStillStandsForItsInstrument)
{
    User::EditNodeText(Tree(), 2, "my meter");
    ASSERT_EQ(Tree().NodeText(Tree().NodeAt(2)), "my meter");
    User::WaitPastDoubleClick();
    User::ClickNode(Tree(), 2);
    ASSERT_FALSE(Bench().Calls("Send").empty());
    EXPECT_EQ(Bench().Calls("Send").at(0).rfind("Send board=0 address=5 ", 0), 0U);
    Form1->ListGPIB();
    EXPECT_EQ(Tree().NodeText(Tree().NodeAt(2)), "INST0, Addr 5");
}

TEST_F(Pane, RefreshRebuildsAndEmptiesThePane)
{
    User::ClickNode(Tree(), 2);
    Form1->Memo1->AddLine("typed by the user");
    User::Click(*Form1->Button7);
    EXPECT_EQ(Form1->Memo1->Text(), "");
    EXPECT_EQ(Tree().NodeCount(), 7);
    EXPECT_EQ(Bench().Calls("ibfind").size(), 32U);
}

struct ReplyBytesCase {
    const char* name;
    const char* bytes;      // the instrument's reply_bytes
    std::string utf8Line;   // the pane's third line where the code page is UTF-8
    std::string westernLine;  // the same where it is Windows' Western code page 1252
};

class ReplyBytes : public Pane, public testing::WithParamInterface<ReplyBytesCase> { };

// The pane shows the reply as the instrument sent it, its 8-bit characters
// read in the system code page and a leading byte-order mark included.
TEST_P(ReplyBytes, StandAsTheInstrumentSentThem)
{
    Bench().Use(Bench().WriteBench("bytes.toml", std::string("[[board]]\nnumber = 0\n  [[board.instrument]]\n"
                                                             "  address = 5\n  reply_bytes = ") +
                                                     GetParam().bytes + "\n"));
    Form1->ListGPIB();
    User::WaitPastDoubleClick();
    User::ClickNode(Tree(), 2);
#ifdef _WIN32
    const std::string& line = GetParam().westernLine;
#else
    const std::string& line = GetParam().utf8Line;
#endif
    EXPECT_EQ(Form1->Memo1->Text(), "Device Name = INST0\nGPIB Address = 5\n" + line);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyBytes,
    testing::Values(ReplyBytesCase{"LeadingByteOrderMark", "[0xEF, 0xBB, 0xBF, 0x41]", "\xEF\xBB\xBF" "A",
                                   "\xC3\xAF\xC2\xBB\xC2\xBF" "A"},
                    ReplyBytesCase{"MicroSign", "[0xB5, 0x56, 0x0A]", "\xC2\xB5V\n", "\xC2\xB5V\n"}),
    CaseName());

TEST_F(Pane, ClickOnTheLastInstrumentOfAFullBench)
{
    std::string toml;
    for (int board = 0; board < 4; ++board) {
        toml += "[[board]]\nnumber = " + std::to_string(board) + "\n";
        for (int address = 1; address <= 32; ++address)
            toml += "  [[board.instrument]]\n  address = " + std::to_string(address) + "\n  reply = \"B" +
                    std::to_string(board) + "A" + std::to_string(address) + "\"\n";
    }
    Bench().Use(Bench().WriteBench("four-full-boards.toml", toml));
    Form1->ListGPIB();
    const int last = Tree().NodeCount() - 1;
    ASSERT_EQ(last, 132);
    User::ClickNode(Tree(), last);
    EXPECT_EQ(Form1->Memo1->Text(), "Device Name = INST31\nGPIB Address = 32\nB3A32");
}

}  // namespace
