// The memo and the keyboard focus in a window like the explorer's, each kind
// of control once: the memo's lines beside what the user typed, its paint on
// request, and the focus through the controls in tab order.

#include "platform/Application.h"
#include "platform/FormDefinition.h"
#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/TMemo.h"
#include "platform/TTreeView.h"
#include "platform/testing/User.h"
#include "support/UnexpectedEnd.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a six-control window through simulated user input and checks what the memo holds, what it
// paints and where the focus goes. The window is described by constants that build on each other:
// the header font goes into the control table and the table into the form. The fixture makes a new
// form from them for each test, looks up four controls by name and shows the window, so no text or
// focus carries over from one test to the next.
constexpr TFontDefinition HeaderFont{.family = "MS Sans Serif", .points = 8, .bold = true, .colour = clWindowText};

// clang-format off
constexpr std::array<TControlDefinition, 6> Controls{{
    {.kind = TControlKind::Label, .name = "Heading", .left = 239, .top = 8, .width = 148, .height = 16,
     .text = "VOSTREL", .autoSize = true},
    {.kind = TControlKind::Button, .name = "First", .left = 32, .top = 353, .width = 75, .height = 25,
     .text = "Refresh Tree", .tabOrder = 0},
    {.kind = TControlKind::Memo, .name = "Memo", .left = 256, .top = 128, .width = 313, .height = 193,
     .colour = clWindow, .tabOrder = 1},
    {.kind = TControlKind::TreeView, .name = "Tree", .left = 32, .top = 64, .width = 201, .height = 283,
     .colour = clWindow, .tabOrder = 2, .indent = 19},
    {.kind = TControlKind::Button, .name = "Last", .left = 494, .top = 353, .width = 75, .height = 25,
     .text = "Exit", .tabOrder = 3},
    {.kind = TControlKind::Panel, .name = "Header", .left = 32, .top = 46, .width = 201, .height = 20,
     .text = "Configuration Tree", .font = HeaderFont, .colour = clHighlight, .tabOrder = 4,
     .alignment = TAlignment::Centre},
}};
// clang-format on

constexpr TFormDefinition Window{
    .name = "Form1",
    .caption = "Controls",
    .left = 411,
    .top = 56,
    .clientWidth = 638,
    .clientHeight = 402,
    .font = {.family = "MS Sans Serif", .points = 8},
    .controls = Controls,
};

using Lines = std::vector<std::string>;

class WindowControls : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the application is initialized before any
    // form is built.
    static void SetUpTestSuite()
    {
        FailOnUnexpectedEnd();
        Application::Initialize();
    }

    // The controls are looked up by the names in the table, so renaming one there means renaming
    // it here. Showing the window comes last and gives the first control the focus the tab test
    // starts from.
    void SetUp() override
    {
        form = std::make_unique<TForm>(Window);
        memo = form->ControlNamed<TMemo>("Memo");
        tree = form->ControlNamed<TTreeView>("Tree");
        first = form->ControlNamed<TButton>("First");
        last = form->ControlNamed<TButton>("Last");
        User::ShowAndWait(*form);
    }

    // Owns the form. The pointers below are found through it, are not freed here and must not be
    // used once it is gone.
    std::unique_ptr<TForm> form;
    TMemo* memo = nullptr;
    TTreeView* tree = nullptr;
    TButton* first = nullptr;
    TButton* last = nullptr;
};

// Text() joins the lines with a line feed and puts none after the last. The micro sign goes in as
// two bytes of UTF-8 and comes back unchanged.
TEST_F(WindowControls, MemoLinesAreAppendedAndClearedWithWhatTheUserTyped)
{
    EXPECT_TRUE(memo->Lines().empty());
    memo->AddLine("Device Name = INST1");
    memo->AddLine("GPIB Address = -32763");
    memo->AddLine("MAKER,MODEL 7,0,1.0\xC2\xB5");
    EXPECT_EQ(memo->Lines(), (Lines{"Device Name = INST1", "GPIB Address = -32763", "MAKER,MODEL 7,0,1.0\xC2\xB5"}));
    EXPECT_EQ(memo->Text(), "Device Name = INST1\nGPIB Address = -32763\nMAKER,MODEL 7,0,1.0\xC2\xB5");

    memo->ClearLines();
    EXPECT_TRUE(memo->Lines().empty());
    User::Type(*memo, "typed");
    User::Press(*memo, User::TKey::Return);
    User::Type(*memo, "by hand");
    // The typed text ends without a line end, yet the added line starts on its own: three lines,
    // and not "by handappended".
    memo->AddLine("appended");
    EXPECT_EQ(memo->Lines(), (Lines{"typed", "by hand", "appended"}));
    memo->ClearLines();
    EXPECT_EQ(memo->Text(), "");
}

// Each line end inside an added line starts a line of its own.
TEST_F(WindowControls, LineEndsInAnAddedLineStartNewLines)
{
    // The line feed at the end leaves an empty second line, which the next call keeps. That call
    // adds three more, as "\r\n" counts as one line end: 2 + 3 = 5 lines.
    memo->AddLine("MAKER,M1,1,1.0\n");
    memo->AddLine("A\rB\r\nC");
    EXPECT_EQ(memo->Lines(), (Lines{"MAKER,M1,1,1.0", "", "A", "B", "C"}));
}

// The recorder is attached before the line is added. The last paint is the one compared, so
// earlier ones do no harm, and the check for an empty list guards back().
TEST_F(WindowControls, MemoPaintsItsLinesWhenAskedTo)
{
    const User::TMemoPaintRecorder recorder(*memo);
    memo->AddLine("Device Name = INST0");
    memo->Repaint();
    ASSERT_FALSE(recorder.Painted().empty());
    EXPECT_EQ(recorder.Painted().back(), "Device Name = INST0");
}

// The header panel has tab order 4 in the table, yet the step from the last button leads back to
// the first: a panel is no stop for Tab.
TEST_F(WindowControls, FocusStartsOnTheFirstControlAndTabFollowsTheTabOrder)
{
    EXPECT_TRUE(User::HasFocus(*first));
    EXPECT_EQ(User::NextInTabOrder(*form, *first), memo);
    EXPECT_EQ(User::NextInTabOrder(*form, *memo), tree);
    EXPECT_EQ(User::NextInTabOrder(*form, *tree), last);
    EXPECT_EQ(User::NextInTabOrder(*form, *last), first);

    // Tab leaves the memo instead of going into its text; Esc there closes
    // nothing.
    User::Press(*memo, User::TKey::Escape);
    EXPECT_TRUE(form->Visible());
    User::Press(*memo, User::TKey::Tab);
    EXPECT_TRUE(User::HasFocus(*tree));
    // Still empty, so Tab moved the focus without leaving a tab character in the text.
    EXPECT_TRUE(memo->Lines().empty());
}

}  // namespace
