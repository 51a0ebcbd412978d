/*
 * Plays the user in tests: calls on forms and controls become synthetic Qt mouse and key events,
 * and a few queries read back what resulted. Tree actions name a node by its absolute index and go
 * through ReachNode first, because a mouse position can be worked out only for a node that is laid
 * out in the viewport. Actions that leave work in the event queue, such as expanding or editing,
 * process events before they return. The paint recorder at the end stands apart: it listens to a
 * memo while the test runs.
 */
#include "platform/testing/User.h"

#include "QtNative.h"
#include "QtTreeWidget.h"
#include "platform/TMemo.h"
#include "platform/TTreeView.h"
#include "platform/qt/testing/QtWidgetOf.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <utility>

QWidget* QtWidgetOf(const TForm& form)
{
    return WidgetOf(form);
}

QWidget* QtWidgetOf(const TControl& control)
{
    return WidgetOf(control);
}

namespace {

QtTreeWidget* TreeOf(TTreeView& tree)
{
    return static_cast<QtTreeWidget*>(WidgetOf(tree));
}

// The node, its parents expanded and itself scrolled into view.
TTreeNode* ReachNode(TTreeView& tree, int absoluteIndex)
{
    // An index without a node ends the test run here, so callers use the result without a null
    // check.
    TTreeNode* node = tree.NodeAt(absoluteIndex);
    if (!node)
        qFatal("the tree has no node at index %d", absoluteIndex);
    bool opened = false;
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) {
        // Read before the parent is expanded: afterwards it would always look open, and the layout
        // would not be brought up to date below.
        opened = opened || !parent->isExpanded();
        parent->setExpanded(true);
    }
    TreeOf(tree)->scrollToItem(node);
    // Only a tree that changed has a layout to bring up to date.
    if (opened)
        QCoreApplication::processEvents();
    return node;
}

Qt::Key KeyOf(User::TKey key)
{
    switch (key) {
    case User::TKey::Return:
        return Qt::Key_Return;
    case User::TKey::Escape:
        return Qt::Key_Escape;
    case User::TKey::Tab:
        return Qt::Key_Tab;
    case User::TKey::Space:
        return Qt::Key_Space;
    case User::TKey::Up:
        return Qt::Key_Up;
    case User::TKey::Down:
        return Qt::Key_Down;
    case User::TKey::F2:
        return Qt::Key_F2;
    }
    return Qt::Key_unknown;
}

Qt::MouseButton ButtonOf(User::TMouseButton button)
{
    switch (button) {
    case User::TMouseButton::Left:
        return Qt::LeftButton;
    case User::TMouseButton::Right:
        return Qt::RightButton;
    case User::TMouseButton::Middle:
        return Qt::MiddleButton;
    }
    return Qt::NoButton;
}

}  // namespace

namespace User {

void ShowAndWait(TForm& form)
{
    form.Show();
    // A window is shown asynchronously; input sent before it is exposed could miss it.
    if (!QTest::qWaitForWindowExposed(WidgetOf(form)))
        qFatal("the window did not appear on the screen");
}

TScreenRect FrameOnScreen(const TForm& form)
{
    return ScreenRectOf(WidgetOf(form)->frameGeometry());
}

TScreenRect ScreenWorkArea(const TForm& form)
{
    return ScreenRectOf(WidgetOf(form)->screen()->availableGeometry());
}

bool AcceptsInput(const TForm& form)
{
    return WidgetOf(form)->isEnabled();
}

void Focus(TControl& control)
{
    WidgetOf(control)->setFocus(Qt::OtherFocusReason);
}

bool HasFocus(const TControl& control)
{
    return QApplication::focusWidget() == WidgetOf(control);
}

TControl* NextInTabOrder(TForm& form, const TControl& control)
{
    // The focus chain is a ring, so coming back to the starting widget means that no other widget
    // takes Tab, and the result is null.
    for (QWidget* w = WidgetOf(control)->nextInFocusChain(); w != WidgetOf(control); w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            return form.FindControl(w->objectName().toStdString());
    }
    return nullptr;
}

void Press(TControl& control, TKey key)
{
    // Focus is moved only when needed, so that a key pressed in the focused control causes no
    // focus change of its own.
    if (!HasFocus(control))
        Focus(control);
    QTest::keyClick(WidgetOf(control), KeyOf(key));
}

// The toolkit marks each press that the keyboard repeats.
void HoldKey(TControl& control, TKey key, int repeats)
{
    if (!HasFocus(control))
        Focus(control);
    QWidget* widget = WidgetOf(control);
    QTest::keyPress(widget, KeyOf(key));
    for (int i = 0; i < repeats; ++i) {
        // The last argument is the auto-repeat mark, which QTest::keyPress does not set. With
        // repeats at 2 the widget gets three presses, two of them marked, and one release.
        QKeyEvent repeated(QEvent::KeyPress, KeyOf(key), Qt::NoModifier, QString(), true);
        QApplication::sendEvent(widget, &repeated);
    }
    QTest::keyRelease(widget, KeyOf(key));
}

void Type(TControl& control, const std::string& text)
{
    // Unlike Press, this leaves the focus alone; the keys are sent straight to the control's
    // widget.
    QTest::keyClicks(WidgetOf(control), FromUtf8(text));
}

void Click(TControl& control)
{
    QTest::mouseClick(WidgetOf(control), Qt::LeftButton);
}

void ClickNode(TTreeView& tree, int absoluteIndex, TMouseButton button)
{
    TTreeNode* node = ReachNode(tree, absoluteIndex);
    QtTreeWidget* widget = TreeOf(tree);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the tree widget around it.
    QTest::mouseClick(widget->viewport(), ButtonOf(button), {}, widget->visualItemRect(node).center());
}

void DoubleClickNode(TTreeView& tree, int absoluteIndex)
{
    TTreeNode* node = ReachNode(tree, absoluteIndex);
    QtTreeWidget* widget = TreeOf(tree);
    QWidget* window = widget->window();
    // The event is sent to the window, so the viewport position is converted to window coordinates
    // first.
    const QPoint centre = widget->viewport()->mapTo(window, widget->visualItemRect(node).center());
    // NOTE: through the window, as the window system delivers it: press,
    // release, press, release, of which the toolkit makes a click and a
    // double click. The widget overload sends the double click event alone.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();
}

void ClickExpandBox(TTreeView& tree, int absoluteIndex)
{
    TTreeNode* node = ReachNode(tree, absoluteIndex);
    QtTreeWidget* widget = TreeOf(tree);
    const QRect text = widget->visualItemRect(node);
    // The expand box sits in the indentation just left of the text, so the click goes half an
    // indentation back. With text starting at 38 and an indentation of 19, it lands at x = 29.
    const QPoint box(text.left() - widget->indentation() / 2, text.center().y());
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, box);
}

bool ClickBelowNodes(TTreeView& tree)
{
    QtTreeWidget* widget = TreeOf(tree);
    QWidget* viewport = widget->viewport();
    if (!viewport)
        return false;
    // Halfway across and three pixels above the bottom edge: (100, 97) in a viewport of 200 by
    // 100. If a node reaches down to that point, nothing is clicked and the result is false.
    const QPoint below(viewport->width() / 2, viewport->height() - 3);
    if (widget->indexAt(below).isValid())
        return false;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
    return true;
}

void SelectWithKeyboard(TTreeView& tree, int absoluteIndex)
{
    TTreeNode* target = ReachNode(tree, absoluteIndex);
    QtTreeWidget* widget = TreeOf(tree);
    widget->setFocus(Qt::TabFocusReason);
    // ReachNode has expanded the parents, so the arrow keys can get to the target. The step limit
    // ends the loop if the current item stops moving: a tree of 3 nodes gets at most 4 key
    // presses.
    for (int step = 0; step <= tree.NodeCount() && widget->currentItem() != target; ++step) {
        const auto* current = static_cast<const TTreeNode*>(widget->currentItem());
        // Rows stand in pre-order, so comparing indexes gives the direction: from 2 to 5 the key
        // is Down, from 5 to 2 it is Up. Without a current item, Down enters the tree.
        const bool down = !current || tree.AbsoluteIndex(current) < absoluteIndex;
        QTest::keyClick(widget, down ? Qt::Key_Down : Qt::Key_Up);
    }
}

bool BusyCursorShown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

void EditNodeText(TTreeView& tree, int absoluteIndex, const std::string& text)
{
    SelectWithKeyboard(tree, absoluteIndex);
    QTest::keyClick(TreeOf(tree), Qt::Key_F2);
    // F2 opens the in-place editor, which takes the focus and is found that way. Selecting its
    // whole text first makes the typed text replace the old one.
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, FromUtf8(text));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over through a queued call.
    QCoreApplication::processEvents();
}

void ExpandAll(TTreeView& tree)
{
    TreeOf(tree)->expandAll();
    QCoreApplication::processEvents();
}

bool IsExpanded(TTreeView& tree, int absoluteIndex)
{
    const TTreeNode* node = tree.NodeAt(absoluteIndex);
    // A missing node counts as not expanded; this query does not end the run.
    return node && node->isExpanded();
}

void WaitPastDoubleClick()
{
    // The extra 50 milliseconds put the next click clearly past the interval, so it starts a new
    // click and does not complete a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

void ProcessEvents()
{
    QCoreApplication::processEvents();
}

void WhenRunning(std::function<void()> action)
{
    // A zero timer fires once the event loop runs, so the action may be handed over before the
    // loop starts.
    QTimer::singleShot(0, qApp, std::move(action));
}

// Watches the memo's viewport, where its text is painted.
struct TMemoPaintRecorder::TNative : QObject {
    explicit TNative(TMemo& memo) : memo_(memo)
    {
        static_cast<QPlainTextEdit*>(WidgetOf(memo))->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // An event filter runs before the viewport handles the event, so the text is recorded just
        // ahead of its painting. Returning false lets the paint go on.
        if (event->type() == QEvent::Paint)
            painted.push_back(memo_.Text());
        return false;
    }

    // Held by reference and read at each paint, so the memo must outlive the painting that is
    // recorded.
    TMemo& memo_;
    std::vector<std::string> painted;
};

TMemoPaintRecorder::TMemoPaintRecorder(TMemo& memo) : native_(new TNative(memo)) { }

TMemoPaintRecorder::~TMemoPaintRecorder()
{
    // Destroying the filter object also removes it from the viewport, which ends the recording.
    delete native_;
}

const std::vector<std::string>& TMemoPaintRecorder::Painted() const
{
    return native_->painted;
}

}  // namespace User
