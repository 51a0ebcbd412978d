#include "tests/support/ExplorerUnderTest.h"

#include "platform/Application.h"
#include "platform/MessageDialog.h"
#include "ui/measure_GPIB.h"

#include <QtTest>

void CreateExplorerUnderTest()
{
    SetMessageBoxPresenter([](TMessageBoxKind, const QString&, const QString& text) {
        QFAIL(qPrintable("unexpected box: " + text));
    });
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
}
