#include "platform/Application.h"

#include "EndSignals.h"
#include "platform/TForm.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::string& TitleText()
{
    static std::string title;
    return title;
}

Application::TProgramEndHook& ProgramEndHook()
{
    static Application::TProgramEndHook hook;
    return hook;
}

TForm*& MainFormReference()
{
    static TForm* form = nullptr;
    return form;
}

bool& Ending()
{
    static bool ending = false;
    return ending;
}

[[noreturn]] void ExitProcess()
{
    if (ProgramEndHook()) {
        Ending() = false;
        ProgramEndHook()();
        std::abort();
    }
    std::fflush(nullptr);
    std::exit(0);
}

}  // namespace

namespace Application {

void Initialize()
{
    static int argc = 1;
    static char programName[] = "vostrel";
    static char* argv[] = {programName, nullptr};
    // A test's own toolkit main may have made it already.
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
    // Ties the window to the installed desktop entry, which names its icon.
    // NOTE: no icon theme lookup here; it costs milliseconds of every start.
    QGuiApplication::setDesktopFileName(QStringLiteral("vostrel"));
    // The main window's close ends the loop; a message box closed while no
    // window is showing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    EndProgramOnSignals();
}

void SetTitle(const std::string& title)
{
    TitleText() = title;
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

const std::string& Title()
{
    return TitleText();
}

TForm* MainForm()
{
    return MainFormReference();
}

void SetMainForm(TForm* form)
{
    MainFormReference() = form;
}

void Run()
{
    if (TForm* form = MainForm())
        form->Show();
    QApplication::exec();
}

void Terminate()
{
    QCoreApplication::exit(0);
}

void SetProgramEndHook(TProgramEndHook hook)
{
    ProgramEndHook() = std::move(hook);
}

}  // namespace Application

void EndProgram()
{
    if (Ending())
        ExitProcess();
    Ending() = true;
    if (TForm* form = Application::MainForm())
        form->Destroy();
    ExitProcess();
}
