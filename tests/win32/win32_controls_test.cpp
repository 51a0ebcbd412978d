// What only the Win32 backend's controls show on a real desktop: the edit
// control's own line ends, Enter and the focused button under the dialog
// manager, and the window's place and fonts. The rest of the backend's
// contract is tested in tests/platform, on every backend.

#include "platform/Application.h"
#include "platform/FormDefinition.h"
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

// Creates a real window from a definition built in memory, works it through simulated user input,
// and reads the outcome back with plain Win32 calls. Control, Controls and WindowDefinition
// assemble that definition once; the fixture then makes and shows a new form from it for every
// test, so no text, node or handler carries over. Win32WindowOf leads from a platform control to
// the window handle that the system calls need. The expected places and font sizes hold at 96 dots
// per inch.
constexpr TFontDefinition WindowFont{"MS Sans Serif", 8, false, clWindowText};

TControlDefinition Control(TControlKind kind, std::string_view name, int left, int top, int width, int height,
                           std::string_view text, int tabOrder)
{
    // Fields not set below keep their default values, so callers add font, colour, indent or
    // accessible texts only where a control needs them.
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
    // The copy is taken after the header's font, colour and alignment are set, so both bars share
    // them; only name, place, text and tab order differ.
    TControlDefinition paneHeader = header;
    paneHeader.name = "PaneHeader";
    paneHeader.left = 256;
    paneHeader.top = 108;
    paneHeader.width = 313;
    paneHeader.text = "Device Properties";
    paneHeader.tabOrder = 5;
    // The order in this list is not the Tab order, which comes from the last argument: First 0,
    // Memo 1, Tree 2, Last 3, then the two bars.
    return {heading,
            Control(TControlKind::Button, "First", 32, 353, 75, 25, "Refresh Tree", 0),
            memo,
            tree,
            Control(TControlKind::Button, "Last", 494, 353, 75, 25, "Exit", 3),
            header,
            paneHeader};
}

// Must stand before Window in this file: WindowDefinition reads it, and objects at namespace scope
// are initialised in the order they are written.
const std::vector<TControlDefinition> WindowControls = Controls();

TFormDefinition WindowDefinition()
{
    TFormDefinition window{};
    window.name = "Form1";
    window.caption = "Vostrel 2008 - Dalmorrow";
    window.left = 411;
    window.top = 56;
    // Width and height are those of the client area, so the outer frame is larger by its borders
    // and title bar, while left and top place the frame.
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

    // Controls are looked up by the names in the definition. The window is shown last, once the
    // click handler is in place.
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

    // Absolute indices follow the order of the texts: root 0, GPIB0 1, its instruments 2 and 3,
    // GPIB1 4, its instrument 5. The tree is empty until a test calls this.
    void BuildExampleTree()
    {
        TTreeNode* root = tree->AddTopLevelNode(ExampleTexts[0]);
        TTreeNode* board0 = tree->AddChildNode(root, ExampleTexts[1]);
        tree->AddChildNode(board0, ExampleTexts[2]);
        tree->AddChildNode(board0, ExampleTexts[3]);
        TTreeNode* board1 = tree->AddChildNode(root, ExampleTexts[4]);
        tree->AddChildNode(board1, ExampleTexts[5]);
    }

    // The form owns its controls; the pointers below are borrowed from it and are valid only while
    // it lives.
    std::unique_ptr<TForm> form;
    TTreeView* tree = nullptr;
    TMemo* memo = nullptr;
    TButton* first = nullptr;
    TButton* last = nullptr;
    // The absolute index of the selected node as each click event saw it.
    std::vector<int> clickedSelection;
};

// The edit control breaks lines only at CR LF: an instrument's bare LF, a
// lone CR and CR LF all end up as CR LF in the control's own text.
TEST_F(Win32Controls, EveryLineEndInTheMemoIsCrLf)
{
    memo->AddLine("Device Name = INST0");
    memo->AddLine("MAKER,M1,1,1.0\n");
    memo->AddLine("A\rB\r\nC");
    const HWND edit = Win32WindowOf(*memo);
    // One extra character leaves room for the terminating null that GetWindowTextW writes. Its
    // return value leaves that null out, so the second resize cuts the string to the text alone.
    std::wstring raw(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    raw.resize(static_cast<std::size_t>(GetWindowTextW(edit, raw.data(), static_cast<int>(raw.size()))));
    // The second entry's own LF becomes a CR LF, and the break before the next entry adds another,
    // hence the empty line. The third entry makes three lines, and nothing follows the last one.
    EXPECT_EQ(raw, L"Device Name = INST0\r\nMAKER,M1,1,1.0\r\n\r\nA\r\nB\r\nC");
}

// Each button is given focus before Enter, so a fixed default button would show up as a wrong name
// in the list.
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
    // Tab from Last (3) must pass over the two header bars (4 and 5) and wrap round to First (0).
    User::Press(*last, User::TKey::Tab);
    ASSERT_TRUE(User::HasFocus(*first));
    User::Press(*first, User::TKey::Return);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Last", "First"}));

    pressed.clear();
    BuildExampleTree();
    User::Press(*tree, User::TKey::Return);
    User::Press(*tree, User::TKey::Escape);
    // The message is evaluated only when the check fails, that is when the list has an element, so
    // front() is never called on an empty list.
    EXPECT_TRUE(pressed.empty()) << "Enter or Esc in the tree pressed " << pressed.front();
}

// What a screen reader reads of a control through the system's
// accessibility interface, from this process as from its own.
std::pair<std::wstring, std::wstring> AccessibleTexts(HWND window)
{
    IAccessible* accessible = nullptr;
    // On failure the placeholder text is returned, which matches no expected name, so the
    // comparison fails with a readable reason.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return {L"<no accessible object>", {}};
    // CHILDID_SELF asks about the control itself and not one of its children, such as a tree node.
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // Both start null because a control may offer no name or description; null then reads as an
    // empty text, and SysFreeString accepts it. The texts are copied before the strings are freed.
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
    // Wine's ntdll exports this function and the one in Windows does not. The module is loaded in
    // every process, so its handle can be fetched without loading or freeing it.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST_F(Win32Controls, TreeAndMemoAreNamedAfterTheirHeaderBars)
{
    // The accessibility objects are COM interfaces, so COM is set up on this thread before the
    // first is requested.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_EQ(AccessibleTexts(Win32WindowOf(*memo)).first, L"Device Properties");
    // The memo's name is checked before this point and so counts under wine too; the skip leaves
    // out only the tree's name and the memo's description.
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
    // Font heights depend on the density: 8 points are 11 pixels at 96 but 13 at 120, so the test
    // stops here on any other setting.
    ASSERT_EQ(dpi, 96) << "this case is laid out for the design density";
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(frame.left, 411);
    EXPECT_EQ(frame.top, 56);
    // A client rect starts at 0, 0, so its right and bottom are the width and height.
    EXPECT_EQ(client.right, 638);
    EXPECT_EQ(client.bottom, 402);

    // The handle still belongs to the control and must not be deleted here.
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
    // A negative height is the character height without internal leading: 8 * 96 / 72 = 10.67,
    // rounded to 11. The heading's 10 points give 13.33, rounded to 13.
    EXPECT_EQ(memoFont.lfHeight, -11);
    EXPECT_EQ(memoFont.lfWeight, FW_NORMAL);
    const LOGFONTW headingFont = fontOf(form->ControlNamed<TLabel>("Heading"));
    EXPECT_EQ(headingFont.lfHeight, -13);
    EXPECT_EQ(headingFont.lfWeight, FW_BOLD);

    // The face the system draws with is the one asked for, not a stand-in.
    const HDC dc = GetDC(window);
    // GetObjectW reports only the font that was requested. Selecting it into a device context
    // makes the system choose a real font, whose face GetTextFaceW then returns.
    SelectObject(dc, fontHandleOf(memo));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    ReleaseDC(window, dc);
    EXPECT_STREQ(face, L"MS Sans Serif");

    // The heading is as large as its text, from its stored corner.
    RECT heading{};
    GetWindowRect(Win32WindowOf(*form->ControlNamed<TLabel>("Heading")), &heading);
    // The rect is passed as two points, its top left and bottom right corners, and turned from
    // screen into client coordinates, in which the definition places its controls.
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&heading), 2);
    EXPECT_EQ(heading.left, 239);
    EXPECT_EQ(heading.top, 8);
    EXPECT_EQ(form->ControlNamed<TPanel>("Header")->Caption(), "Configuration Tree");
}

}  // namespace
