// The tree control on its own, in a window of its own, driven as a user drives
// it: nodes by absolute index, the pre-order as nodes are added anywhere, and
// which presses of the mouse and the keys raise its click event.

#include "common/CaseName.h"
#include "platform/Application.h"
#include "platform/FormDefinition.h"
#include "platform/TForm.h"
#include "platform/TTreeView.h"
#include "platform/testing/User.h"
#include "support/UnexpectedEnd.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::array<TControlDefinition, 1> TreeOnly{{
    {.kind = TControlKind::TreeView,
     .name = "Tree",
     .left = 8,
     .top = 8,
     .width = 200,
     .height = 300,
     .colour = clWindow,
     .tabOrder = 0,
     .accessibleName = "Tree",
     .indent = 19},
}};

constexpr TFormDefinition TreeWindow{
    .name = "TreeWindow",
    .caption = "Tree",
    .left = 40,
    .top = 40,
    .clientWidth = 216,
    .clientHeight = 316,
    .font = {.family = "MS Sans Serif", .points = 8},
    .controls = TreeOnly,
};

using Texts = std::vector<std::string>;

class TreeView : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnUnexpectedEnd();
        Application::Initialize();
        form_ = new TForm(TreeWindow);
        tree_ = form_->ControlNamed<TTreeView>("Tree");
        tree_->SetOnClick([](TObject* sender) {
            EXPECT_EQ(sender, tree_);
            ++clicks_;
            seen_.push_back(tree_->SelectedNode() ? tree_->AbsoluteIndex(tree_->SelectedNode()) : -1);
        });
        User::ShowAndWait(*form_);
    }

    void SetUp() override
    {
        tree_->DeleteAllNodes();
        User::WaitPastDoubleClick();
        clicks_ = 0;
        seen_.clear();
    }

    // My Computer, GPIB0 with two instruments, GPIB1 with one: the tree of
    // the explorer's example, added in pre-order.
    static void AddExampleTree()
    {
        TTreeNode* root = tree_->AddTopLevelNode("My Computer");
        TTreeNode* board0 = tree_->AddChildNode(root, "GPIB0");
        tree_->AddChildNode(board0, "INST0, Addr 5");
        tree_->AddChildNode(board0, "INST1, Addr 7");
        TTreeNode* board1 = tree_->AddChildNode(root, "GPIB1");
        tree_->AddChildNode(board1, "INST0, Addr 9");
    }

    // The texts by absolute index, through NodeAt.
    static Texts TextsByIndex()
    {
        Texts texts;
        for (int i = 0; i < tree_->NodeCount(); ++i)
            texts.push_back(tree_->NodeText(tree_->NodeAt(i)));
        return texts;
    }

    static TForm* form_;
    static TTreeView* tree_;
    static int clicks_;
    // The absolute index of the selected node as each click event saw it.
    static std::vector<int> seen_;
};

TForm* TreeView::form_ = nullptr;
TTreeView* TreeView::tree_ = nullptr;
int TreeView::clicks_ = 0;
std::vector<int> TreeView::seen_;

const Texts Example{"My Computer", "GPIB0", "INST0, Addr 5", "INST1, Addr 7", "GPIB1", "INST0, Addr 9"};

TEST_F(TreeView, NodeAtEveryIndexAndNoneOutside)
{
    AddExampleTree();
    ASSERT_EQ(tree_->NodeCount(), 6);
    EXPECT_EQ(TextsByIndex(), Example);
    for (int i = 0; i < tree_->NodeCount(); ++i)
        EXPECT_EQ(tree_->AbsoluteIndex(tree_->NodeAt(i)), i) << "index " << i;
    EXPECT_EQ(tree_->NodeAt(6), nullptr);
    EXPECT_EQ(tree_->NodeAt(-1), nullptr);
}

TEST_F(TreeView, EmptyTreeHasNoNodeAtAll)
{
    EXPECT_EQ(tree_->NodeCount(), 0);
    EXPECT_EQ(tree_->NodeAt(0), nullptr);
    EXPECT_EQ(tree_->SelectedNode(), nullptr);
}

// A child added under an earlier node goes into the middle of the pre-order,
// and every later node's index moves up by one.
TEST_F(TreeView, ChildAddedUnderAnEarlierNode)
{
    AddExampleTree();
    TTreeNode* later = tree_->NodeAt(4);
    tree_->AddChildNode(tree_->NodeAt(1), "INST2, Addr 22");
    EXPECT_EQ(TextsByIndex(), (Texts{"My Computer", "GPIB0", "INST0, Addr 5", "INST1, Addr 7", "INST2, Addr 22",
                                     "GPIB1", "INST0, Addr 9"}));
    EXPECT_EQ(tree_->AbsoluteIndex(later), 5);
    tree_->AddTopLevelNode("Second root");
    tree_->AddChildNode(tree_->NodeAt(0), "GPIB2");
    EXPECT_EQ(tree_->NodeCount(), 9);
    EXPECT_EQ(tree_->NodeText(tree_->NodeAt(7)), "GPIB2");
    EXPECT_EQ(tree_->NodeText(tree_->NodeAt(8)), "Second root");
}

TEST_F(TreeView, PreOrderStartsAgainAfterDeletingAll)
{
    AddExampleTree();
    TTreeNode* first = tree_->NodeAt(3);
    tree_->DeleteAllNodes();
    EXPECT_EQ(tree_->NodeCount(), 0);
    EXPECT_EQ(tree_->NodeAt(0), nullptr);
    TTreeNode* root = tree_->AddTopLevelNode("My Computer");
    tree_->AddChildNode(root, "GPIB3");
    EXPECT_EQ(TextsByIndex(), (Texts{"My Computer", "GPIB3"}));
    EXPECT_EQ(tree_->AbsoluteIndex(root), 0);
    EXPECT_NE(tree_->NodeAt(1), first);
}

TEST_F(TreeView, ClickSelectsTheNodeAndRaisesOneClick)
{
    AddExampleTree();
    User::ClickNode(*tree_, 3);
    EXPECT_EQ(tree_->SelectedNode(), tree_->NodeAt(3));
    EXPECT_EQ(clicks_, 1);
}

struct ButtonCase {
    const char* name;
    User::TMouseButton button;
    int clicks;
};

class ClickWith : public TreeView, public testing::WithParamInterface<ButtonCase> { };

// Only the left button clicks: the others query nothing.
TEST_P(ClickWith, OnlyTheLeftButtonRaisesAClick)
{
    AddExampleTree();
    User::ClickNode(*tree_, 0, GetParam().button);
    EXPECT_EQ(clicks_, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClickWith,
                         testing::Values(ButtonCase{"Left", User::TMouseButton::Left, 1},
                                         ButtonCase{"Right", User::TMouseButton::Right, 0},
                                         ButtonCase{"Middle", User::TMouseButton::Middle, 0}),
                         CaseName());

// The click event sees the selection that followed the click, wherever the
// selection was before.
TEST_F(TreeView, ClickEventSeesTheSelectionThatFollowedTheClick)
{
    AddExampleTree();
    User::ExpandAll(*tree_);
    for (const int index : {3, 5, 0, 2}) {
        seen_.clear();
        User::ClickNode(*tree_, index);
        EXPECT_EQ(seen_, std::vector<int>{index}) << "click on node " << index;
        User::WaitPastDoubleClick();
    }
}

// Enter or Space on the selected node is a click on it, and held down one
// click however long the keyboard repeats it.
TEST_F(TreeView, EnterOrSpaceClicksOnceEvenHeld)
{
    AddExampleTree();
    User::ExpandAll(*tree_);
    User::SelectWithKeyboard(*tree_, 3);
    for (const User::TKey key : {User::TKey::Return, User::TKey::Space}) {
        const char* name = key == User::TKey::Return ? "Enter" : "Space";
        seen_.clear();
        User::Press(*tree_, key);
        EXPECT_EQ(seen_, std::vector<int>{3}) << name;
        seen_.clear();
        User::HoldKey(*tree_, key, 5);
        EXPECT_EQ(seen_, std::vector<int>{3}) << name << " held";
    }
}

TEST_F(TreeView, DoubleClickIsOneClick)
{
    AddExampleTree();
    User::DoubleClickNode(*tree_, 2);
    EXPECT_EQ(tree_->SelectedNode(), tree_->NodeAt(2));
    EXPECT_EQ(clicks_, 1);
}

// The expand box opens the node and is a click in the tree like any other,
// on the selection as it was.
TEST_F(TreeView, PressOnTheExpandBoxOpensTheNodeAndKeepsTheSelection)
{
    AddExampleTree();
    User::ClickNode(*tree_, 0);
    User::WaitPastDoubleClick();
    ASSERT_FALSE(User::IsExpanded(*tree_, 1));
    User::ClickExpandBox(*tree_, 1);
    EXPECT_TRUE(User::IsExpanded(*tree_, 1));
    EXPECT_EQ(tree_->SelectedNode(), tree_->NodeAt(0));
    EXPECT_EQ(clicks_, 2);
}

TEST_F(TreeView, KeyboardSelectionRaisesNoClick)
{
    AddExampleTree();
    User::SelectWithKeyboard(*tree_, 1);
    User::SelectWithKeyboard(*tree_, 0);
    EXPECT_EQ(tree_->SelectedNode(), tree_->NodeAt(0));
    EXPECT_EQ(clicks_, 0);
}

TEST_F(TreeView, ClickBelowTheNodesKeepsTheSelection)
{
    AddExampleTree();
    User::ClickNode(*tree_, 1);
    User::WaitPastDoubleClick();
    ASSERT_TRUE(User::ClickBelowNodes(*tree_));
    EXPECT_EQ(tree_->SelectedNode(), tree_->NodeAt(1));
    EXPECT_EQ(clicks_, 2);
}

TEST_F(TreeView, EditedTextIsTheNodesText)
{
    AddExampleTree();
    User::EditNodeText(*tree_, 2, "my meter");
    EXPECT_EQ(tree_->NodeText(tree_->NodeAt(2)), "my meter");
    EXPECT_EQ(tree_->NodeCount(), 6);
    EXPECT_EQ(clicks_, 0);
}

}  // namespace
