// The Win32 backend's controls on a real desktop: the tree by absolute index,
// its click event after the selection has followed the click, the memo's
// lines, keyboard focus and Enter, the window's place and fonts, and the box
// presenter.

#include "platform/Application.h"
#include "platform/FormDefinition.h"
#include "platform/MessageDialog.h"
#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/TLabel.h"
#include "platform/TMemo.h"
#include "platform/TPanel.h"
#include "platform/TTreeView.h"
#include "platform/testing/User.h"
#include "platform/win32/testing/Win32WindowOf.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

constexpr TFontDefinition WindowFont{"MS Sans Serif", 8, false, clWindowText};

TControlDefinition Control(TControlKind kind, std::string_view name, int left, int top, int width, int height,
                           std::string_view text, int tabOrder)
{
    TControlDefinition control{};
    control.kind = kind;
    control.name = name;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.text = text;
    control.tabOrder = tabOrder;
    return control;
}

// A window like the explorer's, each kind of control once.
std::vector<TControlDefinition> Controls()
{
    TControlDefinition heading = Control(TControlKind::Label, "Heading", 239, 8, 148, 16, "VOSTREL", NoTabStop);
    heading.font = TFontDefinition{"MS Sans Serif", 10, true, clSkyBlue};
    heading.autoSize = true;
    TControlDefinition tree = Control(TControlKind::TreeView, "Tree", 32, 64, 201, 283, "", 2);
    tree.indent = 19;
    tree.accessibleName = "Configuration Tree";
    TControlDefinition memo = Control(TControlKind::Memo, "Memo", 256, 128, 313, 193, "", 1);
    memo.accessibleName = "Device Properties";
    memo.accessibleDescription = "Name, address and identification";
    TControlDefinition header = Control(TControlKind::Panel, "Header", 32, 46, 201, 20, "Configuration Tree", 4);
    header.font = TFontDefinition{"MS Sans Serif", 8, true, clWindowText};
    header.colour = clHighlight;
    header.alignment = TAlignment::Centre;
    TControlDefinition paneHeader = header;
    paneHeader.name = "PaneHeader";
    paneHeader.left = 256;
    paneHeader.top = 108;
    paneHeader.width = 313;
    paneHeader.text = "Device Properties";
    paneHeader.tabOrder = 5;
    return {heading,
            Control(TControlKind::Button, "First", 32, 353, 75, 25, "Refresh Tree", 0),
            memo,
            tree,
            Control(TControlKind::Button, "Last", 494, 353, 75, 25, "Exit", 3),
            header,
            paneHeader};
}

const std::vector<TControlDefinition> WindowControls = Controls();

TFormDefinition WindowDefinition()
{
    TFormDefinition window{};
    window.name = "Form1";
    window.caption = "Vostrel 2008 - Dalmorrow";
    window.left = 411;
    window.top = 56;
    window.clientWidth = 638;
    window.clientHeight = 402;
    window.font = TFontDefinition{"MS Sans Serif", 8, false, clWindowText};
    window.colour = clBtnFace;
    window.pixelsPerInch = 96;
    window.controls = WindowControls;
    return window;
}

const TFormDefinition Window = WindowDefinition();

// The example tree: a root, two boards, three instruments.
const std::vector<std::string> ExampleTexts{"My Computer",   "GPIB0", "INST0, Addr 5",
                                            "INST1, Addr 7", "GPIB1", "INST0, Addr 9"};

class Win32Controls : public testing::Test {
protected:
    static void SetUpTestSuite() { Application::Initialize(); }

    void SetUp() override
    {
        form = std::make_unique<TForm>(Window);
        tree = form->ControlNamed<TTreeView>("Tree");
        memo = form->ControlNamed<TMemo>("Memo");
        first = form->ControlNamed<TButton>("First");
        last = form->ControlNamed<TButton>("Last");
        tree->SetOnClick([this](TObject*) {
            clickedSelection.push_back(tree->SelectedNode() ? tree->AbsoluteIndex(tree->SelectedNode()) : -1);
        });
        User::ShowAndWait(*form);
    }

    void BuildExampleTree()
    {
        TTreeNode* root = tree->AddTopLevelNode(ExampleTexts[0]);
        TTreeNode* board0 = tree->AddChildNode(root, ExampleTexts[1]);
        tree->AddChildNode(board0, ExampleTexts[2]);
        tree->AddChildNode(board0, ExampleTexts[3]);
        TTreeNode* board1 = tree->AddChildNode(root, ExampleTexts[4]);
        tree->AddChildNode(board1, ExampleTexts[5]);
    }

    std::vector<std::string> TextsByIndex()
    {
        std::vector<std::string> texts;
        for (int index = 0; index < tree->NodeCount(); ++index)
            texts.push_back(tree->NodeText(tree->NodeAt(index)));
        return texts;
    }

    std::unique_ptr<TForm> form;
    TTreeView* tree = nullptr;
    TMemo* memo = nullptr;
    TButton* first = nullptr;
    TButton* last = nullptr;
    // The absolute index of the selected node as each click event saw it.
    std::vector<int> clickedSelection;
};

TEST_F(Win32Controls, TreeKnowsEveryNodeByItsAbsoluteIndex)
{
    BuildExampleTree();
    EXPECT_EQ(tree->NodeCount(), 6);
    EXPECT_EQ(TextsByIndex(), ExampleTexts);
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(tree->AbsoluteIndex(tree->NodeAt(index)), index) << "node " << index;
    EXPECT_EQ(tree->NodeAt(6), nullptr);
    EXPECT_EQ(tree->NodeAt(-1), nullptr);

    // A child added under an earlier node takes its place in the pre-order.
    tree->AddChildNode(tree->NodeAt(1), "INST2, Addr 8");
    EXPECT_EQ(tree->NodeText(tree->NodeAt(4)), "INST2, Addr 8");
    EXPECT_EQ(tree->NodeText(tree->NodeAt(5)), "GPIB1");
    EXPECT_EQ(tree->AbsoluteIndex(tree->NodeAt(6)), 6);

    tree->DeleteAllNodes();
    EXPECT_EQ(tree->NodeCount(), 0);
    EXPECT_EQ(tree->NodeAt(0), nullptr);
    BuildExampleTree();
    EXPECT_EQ(TextsByIndex(), ExampleTexts);
}

TEST_F(Win32Controls, ClickEventSeesTheSelectionThatFollowedTheClick)
{
    BuildExampleTree();
    User::ExpandAll(*tree);
    for (const int index : {3, 5, 0, 2}) {
        clickedSelection.clear();
        User::ClickNode(*tree, index);
        EXPECT_EQ(clickedSelection, std::vector<int>{index}) << "click on node " << index;
        User::WaitPastDoubleClick();
    }
}

TEST_F(Win32Controls, ClicksThatSelectNothingNewAndKeysThatRaiseNoClick)
{
    BuildExampleTree();
    User::ExpandAll(*tree);
    User::ClickNode(*tree, 5);
    User::WaitPastDoubleClick();

    // NOTE: collapsing a board whose instrument is selected would move the
    // selection to the board, as the system's tree view does.
    clickedSelection.clear();
    User::ClickExpandBox(*tree, 1);
    EXPECT_FALSE(User::IsExpanded(*tree, 1));
    EXPECT_EQ(clickedSelection, std::vector<int>{5}) << "a click on the expand box";
    User::WaitPastDoubleClick();

    clickedSelection.clear();
    ASSERT_TRUE(User::ClickBelowNodes(*tree));
    EXPECT_EQ(clickedSelection, std::vector<int>{5}) << "a click below the nodes";
    User::WaitPastDoubleClick();

    clickedSelection.clear();
    User::DoubleClickNode(*tree, 1);
    EXPECT_EQ(clickedSelection, std::vector<int>{1}) << "a double click is one click";
    User::WaitPastDoubleClick();

    clickedSelection.clear();
    User::SelectWithKeyboard(*tree, 0);
    EXPECT_EQ(tree->AbsoluteIndex(tree->SelectedNode()), 0);
    EXPECT_TRUE(clickedSelection.empty()) << "the keyboard raised a click";
}

TEST_F(Win32Controls, EnterAndSpaceOnTheSelectedNodeAreClicks)
{
    BuildExampleTree();
    User::ExpandAll(*tree);
    User::SelectWithKeyboard(*tree, 3);
    for (const User::TKey key : {User::TKey::Return, User::TKey::Space}) {
        clickedSelection.clear();
        User::Press(*tree, key);
        EXPECT_EQ(clickedSelection, std::vector<int>{3}) << (key == User::TKey::Return ? "Enter" : "Space");
    }
}

TEST_F(Win32Controls, NodeTextEditedInPlaceStandsInTheTree)
{
    BuildExampleTree();
    User::ExpandAll(*tree);
    User::EditNodeText(*tree, 3, "Bench meter");
    EXPECT_EQ(tree->NodeText(tree->NodeAt(3)), "Bench meter");
    EXPECT_EQ(tree->AbsoluteIndex(tree->NodeAt(3)), 3);
}

TEST_F(Win32Controls, MemoLinesAreAppendedAndClearedWithWhatTheUserTyped)
{
    EXPECT_TRUE(memo->Lines().empty());
    memo->AddLine("Device Name = INST1");
    memo->AddLine("GPIB Address = -32763");
    memo->AddLine("MAKER,MODEL 7,0,1.0\xC2\xB5");
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"Device Name = INST1", "GPIB Address = -32763",
                                                       "MAKER,MODEL 7,0,1.0\xC2\xB5"}));
    EXPECT_EQ(memo->Text(), "Device Name = INST1\nGPIB Address = -32763\nMAKER,MODEL 7,0,1.0\xC2\xB5");

    memo->ClearLines();
    EXPECT_TRUE(memo->Lines().empty());
    User::Type(*memo, "typed");
    User::Press(*memo, User::TKey::Return);
    User::Type(*memo, "by hand");
    memo->AddLine("appended");
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"typed", "by hand", "appended"}));
    memo->ClearLines();
    EXPECT_EQ(memo->Text(), "");
}

TEST_F(Win32Controls, MemoPaintsItsLinesWhenAskedTo)
{
    User::TMemoPaintRecorder recorder(*memo);
    memo->AddLine("Device Name = INST0");
    memo->Repaint();
    ASSERT_FALSE(recorder.Painted().empty());
    EXPECT_EQ(recorder.Painted().back(), "Device Name = INST0");
}

TEST_F(Win32Controls, FocusStartsOnTheFirstControlAndTabFollowsTheTabOrder)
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
    EXPECT_TRUE(memo->Lines().empty());
}

TEST_F(Win32Controls, EnterPressesTheFocusedButtonAndNoOther)
{
    std::vector<std::string> pressed;
    first->SetOnClick([&](TObject*) { pressed.push_back("First"); });
    last->SetOnClick([&](TObject*) { pressed.push_back("Last"); });

    // Each button reached with Tab, as a user reaches it.
    User::Press(*tree, User::TKey::Tab);
    ASSERT_TRUE(User::HasFocus(*last));
    User::Press(*last, User::TKey::Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"Last"});
    User::Press(*last, User::TKey::Tab);
    ASSERT_TRUE(User::HasFocus(*first));
    User::Press(*first, User::TKey::Return);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Last", "First"}));

    pressed.clear();
    BuildExampleTree();
    User::Press(*tree, User::TKey::Return);
    User::Press(*tree, User::TKey::Escape);
    EXPECT_TRUE(pressed.empty()) << "Enter or Esc in the tree pressed " << pressed.front();
}

// What a screen reader reads of a control through the system's
// accessibility interface, from this process as from its own.
std::pair<std::wstring, std::wstring> AccessibleTexts(HWND window)
{
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return {L"<no accessible object>", {}};
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    BSTR description = nullptr;
    accessible->get_accName(self, &name);
    accessible->get_accDescription(self, &description);
    std::pair<std::wstring, std::wstring> texts{name ? name : L"", description ? description : L""};
    SysFreeString(name);
    SysFreeString(description);
    accessible->Release();
    return texts;
}

bool RunsUnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST_F(Win32Controls, TreeAndMemoAreNamedAfterTheirHeaderBars)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_EQ(AccessibleTexts(Win32WindowOf(*memo)).first, L"Device Properties");
    if (RunsUnderWine())
        GTEST_SKIP() << "wine names no tree after the label before it, and reads no window's annotations";
    EXPECT_EQ(AccessibleTexts(Win32WindowOf(*tree)).first, L"Configuration Tree");
    EXPECT_EQ(AccessibleTexts(Win32WindowOf(*memo)).second, L"Name, address and identification");
}

TEST_F(Win32Controls, WindowStandsWhereItsDefinitionSaysInItsFonts)
{
    const HWND window = Win32WindowOf(*form);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(dpi, 96) << "this case is laid out for the design density";
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(frame.left, 411);
    EXPECT_EQ(frame.top, 56);
    EXPECT_EQ(client.right, 638);
    EXPECT_EQ(client.bottom, 402);

    const auto fontHandleOf = [](const TControl* control) {
        return reinterpret_cast<HFONT>(SendMessageW(Win32WindowOf(*control), WM_GETFONT, 0, 0));
    };
    const auto fontOf = [&](const TControl* control) {
        LOGFONTW font{};
        GetObjectW(fontHandleOf(control), sizeof font, &font);
        return font;
    };
    const LOGFONTW memoFont = fontOf(memo);
    EXPECT_STREQ(memoFont.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(memoFont.lfHeight, -11);
    EXPECT_EQ(memoFont.lfWeight, FW_NORMAL);
    const LOGFONTW headingFont = fontOf(form->ControlNamed<TLabel>("Heading"));
    EXPECT_EQ(headingFont.lfHeight, -13);
    EXPECT_EQ(headingFont.lfWeight, FW_BOLD);

    // The face the system draws with is the one asked for, not a stand-in.
    const HDC dc = GetDC(window);
    SelectObject(dc, fontHandleOf(memo));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    ReleaseDC(window, dc);
    EXPECT_STREQ(face, L"MS Sans Serif");

    // The heading is as large as its text, from its stored corner.
    RECT heading{};
    GetWindowRect(Win32WindowOf(*form->ControlNamed<TLabel>("Heading")), &heading);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&heading), 2);
    EXPECT_EQ(heading.left, 239);
    EXPECT_EQ(heading.top, 8);
    EXPECT_EQ(form->ControlNamed<TPanel>("Header")->Caption(), "Configuration Tree");
}

TEST(Win32MessageBoxes, PresenterReceivesEachKindWithItsCaptionAndText)
{
    Application::SetTitle("Vostrel");
    struct Shown {
        TMessageBoxKind kind;
        std::string caption;
        std::string text;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    SetMessageBoxPresenter([&](TMessageBoxKind kind, const std::string& caption, const std::string& text) {
        shown.push_back({kind, caption, text});
    });
    ShowErrorBox("LoadLibrary FAILED!");
    ShowNoticeBox("No GPIB devices found.");
    // A byte of the system code page (1252 here) reaches the box as its character.
    ShowErrorBox("Send Error  ibsta = $C120  \xB5");
    SetMessageBoxPresenter(nullptr);
    EXPECT_EQ(shown, (std::vector<Shown>{{TMessageBoxKind::Error, "Error", "LoadLibrary FAILED!"},
                                         {TMessageBoxKind::Notice, "Vostrel", "No GPIB devices found."},
                                         {TMessageBoxKind::Error, "Error", "Send Error  ibsta = $C120  \xC2\xB5"}}));
}

}  // namespace
