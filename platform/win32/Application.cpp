#include "platform/Application.h"

#include "platform/TForm.h"
#include "platform/common/ApplicationTitle.h"
#include "Dpi.h"
#include "MessageLoop.h"
#include "Native.h"
#include "OutsideEnd.h"

#include <commctrl.h>

namespace Application {

void Initialize()
{
    UsePerMonitorDpiAwareness();
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    static const bool watching = [] {
        EndProgramOnConsoleEvents();
        return true;
    }();
    (void)watching;
}

void Run()
{
    if (TForm* form = MainForm())
        form->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchLoopMessage(message);
}

void Terminate()
{
    PostQuitMessage(0);
}

}  // namespace Application

// The system keeps no title of the application's own; the notice boxes read
// Application::Title() as they open.
void ShowApplicationTitle(const std::string&) { }

void DispatchLoopMessage(MSG& message)
{
    // The dialog manager gives the main window its keyboard: Tab and Shift+Tab
    // through the controls in tab order, Enter to the focused button.
    const TForm* form = Application::MainForm();
    if (form && IsDialogMessageW(form->Native().window, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
