#include "platform/Application.h"

#include "platform/TForm.h"
#include "Dpi.h"
#include "MessageLoop.h"
#include "Native.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::string& TitleText()
{
    static std::string title;
    return title;
}

TForm*& MainFormReference()
{
    static TForm* form = nullptr;
    return form;
}

Application::TProgramEndHook& ProgramEndHook()
{
    static Application::TProgramEndHook hook;
    return hook;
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
    UsePerMonitorDpiAwareness();
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
}

void SetTitle(const std::string& title)
{
    TitleText() = title;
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
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchLoopMessage(message);
}

void Terminate()
{
    PostQuitMessage(0);
}

void SetProgramEndHook(TProgramEndHook hook)
{
    ProgramEndHook() = std::move(hook);
}

}  // namespace Application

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

void EndProgram()
{
    if (Ending())
        ExitProcess();
    Ending() = true;
    if (TForm* form = Application::MainForm())
        form->Destroy();
    ExitProcess();
}
