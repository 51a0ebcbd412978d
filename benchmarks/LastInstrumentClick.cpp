#include "benchmarks/LastInstrumentClick.h"

#include "benchmarks/BenchFiles.h"
#include "benchmarks/DriverLibrary.h"
#include "ui/measure_GPIB.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QtTest>

namespace {

constexpr int LastBoard = 31;
constexpr int LastAddress = 32;
constexpr long TransferCount = 100;

QPoint CentreOfLastNode()
{
    TTreeView* tree = Form1->TreeView1;
    TTreeNode* last = tree->NodeAt(TForm1::LastNodeIndex);
    return tree->visualItemRect(last).center();
}

}  // namespace

LastInstrumentClick::LastInstrumentClick()
{
    UseBench(FullBenchFile(LastBoard + 1));
    Form1->ListGPIB();
    TTreeView* tree = Form1->TreeView1;
    tree->expandAll();
    tree->scrollToItem(tree->NodeAt(TForm1::LastNodeIndex));
    QCoreApplication::processEvents();
}

void LastInstrumentClick::Unselect() const
{
    Form1->TreeView1->clearSelection();
    QCoreApplication::processEvents();
}

void LastInstrumentClick::Click() const
{
    QTest::mouseClick(Form1->TreeView1->viewport(), Qt::LeftButton, {}, CentreOfLastNode());
    QCoreApplication::processEvents();
}

bool LastInstrumentClick::ShowsReply() const
{
    return Form1->Memo1->toPlainText().endsWith(QStringLiteral("LAST,INSTRUMENT,0032,1.0\n"));
}

void LastInstrumentClick::DriverCalls()
{
    const DriverLibrary& driver = *HeldDriverLibrary();
    TGPIBBuffer buffer = IDNCommand;
    driver.DevClear(LastBoard, LastAddress);
    driver.Send(LastBoard, LastAddress, buffer.data(), TransferCount, gpib::NLend);
    buffer.fill('\0');
    driver.Receive(LastBoard, LastAddress, buffer.data(), TransferCount, gpib::STOPend);
    benchmark::DoNotOptimize(buffer);
}
