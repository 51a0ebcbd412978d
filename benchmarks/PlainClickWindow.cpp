/*
 * Rebuilds the explorer's tree and text pane from plain Qt widgets and answers a click on the last
 * node with the same driver calls. The constructor copies geometry, node texts and the tree's
 * shape from the visible explorer, so that must already be listed on a full bench of 32 boards.
 * The click handler runs inside the simulated mouse click, and the event processing after it lets
 * the pane repaint.
 */
#include "PlainClickWindow.h"

#include "LastInstrumentClick.h"
#include "platform/testing/User.h"
#include "ui/measure_GPIB.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

constexpr int BoardsOfTheFullBench = 32;
constexpr int NodesPerBoard = 1 + 32;
// 32 * 33 = 1056, the absolute index of address 32 on the last board; it also indexes the
// explorer's device table.
constexpr std::size_t LastNode = BoardsOfTheFullBench * NodesPerBoard;

// The explorer's window: the one shown before this one.
QWidget* ExplorerWindow()
{
    // The new window is already a top-level widget when this search runs, but it is neither
    // visible nor holds a tree yet, so it cannot be mistaken for the explorer.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->findChild<QTreeWidget*>())
            return widget;
    }
    std::abort();
}

// At the place and size of the explorer's control of the same class.
template <class Widget> Widget* PlacedAs(Widget* widget, const QWidget& explorer)
{
    widget->setGeometry(explorer.findChild<Widget*>()->geometry());
    return widget;
}

QString NodeTextOfExplorer(int absoluteIndex)
{
    TTreeView& tree = *Form1->TreeView1;
    return QString::fromStdString(tree.NodeText(tree.NodeAt(absoluteIndex)));
}

}  // namespace

PlainClickWindow::PlainClickWindow(const LastInstrumentClick& click) : window_(std::make_unique<QWidget>())
{
    const QWidget& explorer = *ExplorerWindow();
    window_->resize(explorer.size());
    tree_ = PlacedAs(new QTreeWidget(window_.get()), explorer);
    tree_->setHeaderHidden(true);
    pane_ = PlacedAs(new QPlainTextEdit(window_.get()), explorer);
    pane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* root = new QTreeWidgetItem(tree_, {NodeTextOfExplorer(0)});
    for (int board = 0; board < BoardsOfTheFullBench; ++board) {
        // Node 0 is the root, so board 2 sits at 1 + 2 * 33 = 67 and its addresses at 68 to 99.
        // The node created last, 1056, is the one left in `last_`.
        const int boardNode = 1 + board * NodesPerBoard;
        auto* boardItem = new QTreeWidgetItem(root, {NodeTextOfExplorer(boardNode)});
        for (int node = boardNode + 1; node < boardNode + NodesPerBoard; ++node)
            last_ = new QTreeWidgetItem(boardItem, {NodeTextOfExplorer(node)});
    }
    // The branches must be open before scrolling, since an item under a closed branch has no place
    // in the view and could not be clicked.
    tree_->expandAll();
    tree_->scrollToItem(last_);
    // The handler keeps a reference to `click`, which must therefore outlive this window. With the
    // pane as context object, Qt drops the connection when the pane is destroyed.
    QObject::connect(tree_, &QTreeWidget::itemClicked, pane_, [this, &click](QTreeWidgetItem* item) {
        if (item != last_)
            return;
        const TDeviceEntry& device = Form1->DeviceTable[LastNode];
        const std::string reply = click.DriverCalls();
        pane_->setPlainText(QStringLiteral("Device Name = INST%1\nGPIB Address = %2\n")
                                .arg(device.InstNo)
                                .arg(device.Address) +
                            QString::fromLocal8Bit(reply));
    });
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        std::abort();
}

// Defined here because the header only declares QWidget, while unique_ptr needs the complete type
// to delete it. The window deletes its child widgets, which is why those are held as plain
// pointers.
PlainClickWindow::~PlainClickWindow() = default;

void PlainClickWindow::Unselect() const
{
    // The current item and the selection are separate states in Qt, so both are cleared.
    tree_->setCurrentItem(nullptr);
    tree_->clearSelection();
    User::ProcessEvents();
}

void PlainClickWindow::Click() const
{
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // tree widget itself.
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, tree_->visualItemRect(last_).center());
    User::ProcessEvents();
}

bool PlainClickWindow::ShowsReply() const
{
    return pane_->toPlainText().endsWith(QStringLiteral("LAST,INSTRUMENT,0032,1.0\n"));
}
