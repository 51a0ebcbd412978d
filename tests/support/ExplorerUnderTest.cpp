#include "tests/support/ExplorerUnderTest.h"

#include "platform/qt/Application.h"
#include "platform/qt/MessageDialog.h"
#include "ui/measure_GPIB.h"

#include <QtTest>

void CreateExplorerUnderTest()
{
    SetMessageBoxPresenter(
        [](TMessageBoxKind, const QString&, const QString& text) { QFAIL(qPrintable("unexpected box: " + text)); });
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
}

void ClickTreeNode(int absoluteIndex)
{
    TTreeView* tree = Form1->TreeView1;
    TTreeNode* node = tree->NodeAt(absoluteIndex);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}
