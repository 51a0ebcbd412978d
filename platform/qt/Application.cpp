#include "platform/Application.h"

#include "OutsideEnd.h"
#include "platform/TForm.h"
#include "platform/common/ApplicationTitle.h"

#include <QApplication>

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
    EndProgramOnOutsideRequests();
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

}  // namespace Application

void ShowApplicationTitle(const std::string& title)
{
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}
