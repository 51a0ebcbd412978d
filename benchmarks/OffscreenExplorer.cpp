#include "benchmarks/OffscreenExplorer.h"

#include "benchmarks/DriverLibrary.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageDialog.h"
#include "ui/measure_GPIB.h"

#include <QtTest>
#include <cstdio>
#include <cstdlib>

namespace {

const char* ProgramName = "";

void FailOnBox(TMessageBoxKind, const QString& caption, const QString& text)
{
    std::fprintf(stderr, "%s: unexpected box %s: %s\n", ProgramName, qPrintable(caption), qPrintable(text));
    std::exit(1);
}

}  // namespace

bool StartOffscreenExplorer(const char* program)
{
    ProgramName = program;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SetMessageBoxPresenter(FailOnBox);
    if (!HeldDriverLibrary()) {
        std::fprintf(stderr, "%s: no usable %s on the library search path\n", program, gpib::LibraryFileName);
        return false;
    }
    Application::Initialize();
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
    Form1->show();
    return QTest::qWaitForWindowExposed(Form1);
}
