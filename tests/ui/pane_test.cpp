// The device properties pane as a user drives it with the mouse, off screen;
// the simulated driver's call log shows which instrument each click queried.

#include "tests/support/ExplorerUnderTest.h"
#include "tests/support/TestBench.h"
#include "ui/measure_GPIB.h"

#include <QApplication>
#include <QtTest>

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

}  // namespace

class PaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        bench_.Use(bench_.WriteBench("example.toml", Example));
        CreateExplorerUnderTest();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void init()
    {
        Form1->ListGPIB();
        Form1->TreeView1->expandAll();
        Form1->Memo1->ClearLines();
        bench_.ClearLog();
    }

    void clickOnNode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("query");
        QTest::newRow("root") << 0 << QString() << QString();
        QTest::newRow("first board") << 1 << QString() << QString();
        QTest::newRow("later board") << 4 << QString() << QString();
        QTest::newRow("second instrument of board 0")
            << 3 << "Device Name = INST1\nGPIB Address = 7\nORBEL,OS-7,007,1.0\n"
            << "board=0 address=7";
        QTest::newRow("instrument of board 1") << 5 << "Device Name = INST0\nGPIB Address = 9\nTANVIK,TV-9,009,2.1\n"
                                               << "board=1 address=9";
        QTest::newRow("address with the high bit set")
            << 6 << "Device Name = INST1\nGPIB Address = -32763\nTANVIK,TV-X,805,2.1\n"
            << "board=1 address=32773";
    }

    void clickOnNode()
    {
        QFETCH(int, index);
        QFETCH(QString, pane);
        QFETCH(QString, query);
        Form1->Memo1->AddLine(QStringLiteral("typed by the user"));
        ClickTreeNode(index);
        QCOMPARE(Form1->Memo1->toPlainText(), pane);
        const std::vector<std::string> sends = bench_.Calls("Send");
        if (query.isEmpty()) {
            QVERIFY(sends.empty());
            QVERIFY(bench_.Calls("DevClear").empty());
        } else {
            QCOMPARE(sends.size(), std::size_t{1});
            QVERIFY(QString::fromStdString(sends[0]).startsWith("Send " + query + " "));
            QCOMPARE(bench_.Calls("Receive").size(), std::size_t{1});
        }
    }

    void everyClickQueriesAnew()
    {
        ClickTreeNode(2);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        ClickTreeNode(2);
        QCOMPARE(bench_.Calls("Send").size(), std::size_t{2});
    }

    // The empty area below the nodes keeps the selection, so a click there
    // queries the selected instrument again.
    void clickBelowTheNodesKeepsTheSelection()
    {
        ClickTreeNode(3);
        Form1->Memo1->ClearLines();
        ClickBelowNodes();
        QCOMPARE(Form1->TreeView1->SelectedNode(), Form1->TreeView1->NodeAt(3));
        QCOMPARE(bench_.Calls("Send").size(), std::size_t{2});
        QVERIFY(Form1->Memo1->toPlainText().startsWith("Device Name = INST1\n"));
    }

    void clickWithNothingSelectedEmptiesThePane()
    {
        Form1->Memo1->AddLine(QStringLiteral("typed by the user"));
        ClickBelowNodes();
        QCOMPARE(Form1->Memo1->toPlainText(), QString());
        QVERIFY(bench_.Calls("Send").empty());
    }

    void keyboardSelectionSendsNothing()
    {
        Form1->TreeView1->setFocus();
        Form1->TreeView1->setCurrentItem(Form1->TreeView1->NodeAt(1));
        QTest::keyClick(Form1->TreeView1, Qt::Key_Down);
        QCOMPARE(Form1->TreeView1->SelectedNode(), Form1->TreeView1->NodeAt(2));
        QVERIFY(bench_.Calls("DevClear").empty());
    }

    // Name and address are on the screen while the instrument is being asked.
    void nameAndAddressArePaintedBeforeTheQuery()
    {
        QStringList painted;
        PaintRecorder recorder(Form1->Memo1, painted);
        ClickTreeNode(2);
        QVERIFY(painted.contains(QStringLiteral("Device Name = INST0\nGPIB Address = 5")));
    }

    void editedTextStillStandsForItsInstrument()
    {
        Form1->TreeView1->NodeAt(2)->setText(0, QStringLiteral("my meter"));
        ClickTreeNode(2);
        QVERIFY(QString::fromStdString(bench_.Calls("Send").at(0)).startsWith("Send board=0 address=5 "));
        Form1->ListGPIB();
        QCOMPARE(Form1->TreeView1->NodeAt(2)->text(0), QStringLiteral("INST0, Addr 5"));
    }

    void refreshRebuildsAndEmptiesThePane()
    {
        ClickTreeNode(2);
        Form1->Memo1->AddLine(QStringLiteral("typed by the user"));
        QTest::mouseClick(Form1->Button7, Qt::LeftButton);
        QCOMPARE(Form1->Memo1->toPlainText(), QString());
        QCOMPARE(Form1->TreeView1->NodeCount(), 7);
        QCOMPARE(bench_.Calls("ibfind").size(), std::size_t{32});
    }

    void clickOnTheLastInstrumentOfAFullBench()
    {
        std::string toml;
        for (int board = 0; board < 4; ++board) {
            toml += "[[board]]\nnumber = " + std::to_string(board) + "\n";
            for (int address = 1; address <= 32; ++address)
                toml += "  [[board.instrument]]\n  address = " + std::to_string(address) + "\n  reply = \"B" +
                        std::to_string(board) + "A" + std::to_string(address) + "\"\n";
        }
        bench_.Use(bench_.WriteBench("four-full-boards.toml", toml));
        Form1->ListGPIB();
        Form1->TreeView1->expandAll();
        const int last = Form1->TreeView1->NodeCount() - 1;
        QCOMPARE(last, 132);
        ClickTreeNode(last);
        QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Device Name = INST31\nGPIB Address = 32\nB3A32"));
        bench_.Use(bench_.WriteBench("example-again.toml", Example));
    }

private:
    // Collects the pane's text at every paint.
    class PaintRecorder : public QObject {
    public:
        PaintRecorder(TMemo* memo, QStringList& painted) : memo_(memo), painted_(painted)
        {
            memo_->viewport()->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted_ << memo_->toPlainText();
            return false;
        }

    private:
        TMemo* memo_;
        QStringList& painted_;
    };

    static void ClickBelowNodes()
    {
        TTreeView* tree = Form1->TreeView1;
        const QPoint below(tree->viewport()->width() / 2, tree->viewport()->height() - 3);
        QVERIFY(!tree->indexAt(below).isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, below);
    }

    TestBench bench_;
};

QTEST_MAIN(PaneTest)
#include "pane_test.moc"
