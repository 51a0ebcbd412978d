// The configuration tree and the window's record of what each node stands
// for, built by ListGPIB on benches of the simulated driver.

#include "tests/support/ExplorerUnderTest.h"
#include "tests/support/TestBench.h"
#include "ui/measure_GPIB.h"

#include <QtTest>

using BoardNodes = std::array<std::int32_t, 32>;
Q_DECLARE_METATYPE(BoardNodes)

namespace {

struct RecordedDevice {
    int index;
    TDeviceEntry entry;
};

// A bench of the given boards, each with a raw listener list.
std::string Bench(const std::vector<std::pair<int, std::vector<int>>>& boards)
{
    std::string toml;
    for (const auto& [number, listeners] : boards) {
        toml += "[[board]]\nnumber = " + std::to_string(number) + "\nlisteners = [";
        for (std::size_t i = 0; i < listeners.size(); ++i)
            toml += (i ? ", " : "") + std::to_string(listeners[i]);
        toml += "]\n";
    }
    return toml;
}

BoardNodes FilledFrom(std::initializer_list<std::pair<int, std::int32_t>> firstBoardAndIndex)
{
    BoardNodes nodes{};
    for (const auto& [board, index] : firstBoardAndIndex)
        std::fill(nodes.begin() + board, nodes.end(), index);
    return nodes;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<RecordedDevice>)

class TreeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        bench_.Use(bench_.WriteBench("start.toml", "[[board]]\nnumber = 0\n"));
        CreateExplorerUnderTest();
    }

    void build_data()
    {
        QTest::addColumn<QString>("bench");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<std::vector<RecordedDevice>>("devices");
        QTest::addColumn<BoardNodes>("boardNodes");

        QTest::newRow("two boards, three instruments")
            << QString::fromStdString(Bench({{0, {5, 7}}, {1, {9}}}))
            << QStringList{"My Computer", "GPIB0", "INST0, Addr 5", "INST1, Addr 7", "GPIB1", "INST0, Addr 9"}
            << std::vector<RecordedDevice>{{2, {0, 5, 0}}, {3, {1, 7, 0}}, {5, {0, 9, 1}}}
            << FilledFrom({{0, 1}, {1, 4}});
        QTest::newRow("no board") << QString() << QStringList{"My Computer"} << std::vector<RecordedDevice>{}
                                  << BoardNodes{};
        QTest::newRow("board 0 missing, board 3 with one listener")
            << QString::fromStdString(Bench({{3, {12}}})) << QStringList{"My Computer", "GPIB3", "INST0, Addr 12"}
            << std::vector<RecordedDevice>{{2, {0, 12, 3}}} << FilledFrom({{3, 1}});
        QTest::newRow("board without listeners keeps its node")
            << QString::fromStdString(Bench({{0, {}}, {2, {8}}}))
            << QStringList{"My Computer", "GPIB0", "GPIB2", "INST0, Addr 8"}
            << std::vector<RecordedDevice>{{3, {0, 8, 2}}} << FilledFrom({{0, 1}, {2, 2}});
        QTest::newRow("zero entry keeps list positions")
            << QString::fromStdString(Bench({{0, {5, 0, 7}}}))
            << QStringList{"My Computer", "GPIB0", "INST0, Addr 5", "INST2, Addr 7"}
            << std::vector<RecordedDevice>{{2, {0, 5, 0}}, {3, {2, 7, 0}}} << FilledFrom({{0, 1}});
        QTest::newRow("high bit shown signed, stored unchanged")
            << QString::fromStdString(Bench({{0, {0x8005}}}))
            << QStringList{"My Computer", "GPIB0", "INST0, Addr -32763"}
            << std::vector<RecordedDevice>{{2, {0, -32763, 0}}} << FilledFrom({{0, 1}});
    }

    void build()
    {
        QFETCH(QString, bench);
        QFETCH(QStringList, texts);
        QFETCH(std::vector<RecordedDevice>, devices);
        QFETCH(BoardNodes, boardNodes);
        UseBench(bench.toStdString());
        Form1->ListGPIB();
        QCOMPARE(Texts(), texts);
        QCOMPARE(Form1->BoardNodeIndex, boardNodes);
        for (const RecordedDevice& device : devices) {
            const TDeviceEntry& entry = Form1->DeviceTable[static_cast<std::size_t>(device.index)];
            QCOMPARE(entry.InstNo, device.entry.InstNo);
            QCOMPARE(entry.Address, device.entry.Address);
            QCOMPARE(entry.Board, device.entry.Board);
        }
        for (int i = 0; i < Form1->TreeView1->NodeCount(); ++i)
            QVERIFY(!Form1->TreeView1->NodeAt(i)->isExpanded());
        QVERIFY(Form1->TreeView1->selectedItems().isEmpty());
    }

    // A rebuild writes the entries of its own instrument nodes and leaves the
    // others as they were; a board that is gone leaves no trace.
    void rebuildWithFewerInstruments()
    {
        UseBench(Bench({{0, {5, 7, 9}}, {1, {11}}}));
        Form1->ListGPIB();
        UseBench(Bench({{1, {3}}}));
        Form1->ListGPIB();
        QCOMPARE(Texts(), (QStringList{"My Computer", "GPIB1", "INST0, Addr 3"}));
        QCOMPARE(Form1->BoardNodeIndex, FilledFrom({{1, 1}}));
        QCOMPARE(Form1->DeviceTable[2].Address, std::int16_t{3});
        QCOMPARE(Form1->DeviceTable[3].Address, std::int16_t{7});
        QCOMPARE(Form1->DeviceTable[4].Address, std::int16_t{9});
        QCOMPARE(Form1->DeviceTable[6].Address, std::int16_t{11});
    }

    // Every instrument of every board gets its entry, however many nodes come
    // before it.
    void fullBenchFillsTheWholeTable()
    {
        std::vector<std::pair<int, std::vector<int>>> boards;
        std::vector<int> all;
        for (int address = 1; address <= 32; ++address)
            all.push_back(address);
        for (int board = 0; board < 32; ++board)
            boards.push_back({board, all});
        UseBench(Bench(boards));
        Form1->ListGPIB();
        QCOMPARE(Form1->TreeView1->NodeCount(), TForm1::LastNodeIndex + 1);
        const TDeviceEntry& last = Form1->DeviceTable[TForm1::LastNodeIndex];
        QCOMPARE(last.InstNo, std::int16_t{31});
        QCOMPARE(last.Address, std::int16_t{32});
        QCOMPARE(last.Board, std::int16_t{31});
        QCOMPARE(Form1->BoardNodeIndex[31], TForm1::LastNodeIndex - 32);
        QCOMPARE(Form1->TreeView1->NodeAt(TForm1::LastNodeIndex)->text(0), QStringLiteral("INST31, Addr 32"));
    }

    void rebuildSendsOneSearchPerExistingBoard()
    {
        UseBench(Bench({{4, {1}}, {30, {2}}}));
        Form1->ListGPIB();
        QCOMPARE(bench_.Calls("ibfind").size(), std::size_t{32});
        QCOMPARE(bench_.Calls("FindLstn").size(), std::size_t{2});
        QVERIFY(bench_.Calls("Send").empty());
    }

private:
    void UseBench(const std::string& toml)
    {
        bench_.Use(bench_.WriteBench("bench" + std::to_string(++benches_) + ".toml", toml));
    }

    static QStringList Texts()
    {
        QStringList texts;
        for (int i = 0; i < Form1->TreeView1->NodeCount(); ++i)
            texts << Form1->TreeView1->NodeAt(i)->text(0);
        return texts;
    }

    TestBench bench_;
    int benches_ = 0;
};

QTEST_MAIN(TreeTest)
#include "tree_test.moc"
