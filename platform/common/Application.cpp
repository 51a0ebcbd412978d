/*
 * Keeps the program's title, main window, exit status and end hook, and carries out the orderly
 * end. Forms report through FormBuilt and FormDestroyed; EndProgram destroys the main window
 * first, then leaves through ExitProcess.
 */
#include "platform/Application.h"

#include "platform/common/ApplicationTitle.h"
#include "platform/common/MainForm.h"
#include "platform/common/MainFormEnd.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Built on first use, so that even code run during static initialisation finds a finished string.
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

int& ExitStatus()
{
    static int status = 0;
    return status;
}

bool& Ending()
{
    static bool ending = false;
    return ending;
}

[[noreturn]] void ExitProcess()
{
    if (ProgramEndHook()) {
        // Cleared before the hook runs, so that after a hook that leaves by an exception a later
        // EndProgram destroys its main window again.
        Ending() = false;
        ProgramEndHook()();
        std::abort();
    }
    std::fflush(nullptr);
    std::exit(ExitStatus());
}

}  // namespace

namespace Application {

void SetTitle(const std::string& title)
{
    TitleText() = title;
    ShowApplicationTitle(title);
}

const std::string& Title()
{
    return TitleText();
}

TForm* MainForm()
{
    return MainFormReference();
}

void SetProgramEndHook(TProgramEndHook hook)
{
    ProgramEndHook() = std::move(hook);
}

void SetExitStatus(int status)
{
    ExitStatus() = status;
}

}  // namespace Application

void FormBuilt(TForm& form)
{
    if (!MainFormReference())
        MainFormReference() = &form;
}

void FormDestroyed(TForm& form)
{
    if (MainFormReference() == &form)
        MainFormReference() = nullptr;
}

void EndProgram()
{
    // The destruction event may itself call EndProgram; that inner call skips the destruction and
    // ends the process at once.
    if (Ending())
        ExitProcess();
    Ending() = true;
    if (TForm* form = Application::MainForm())
        DestroyMainForm(*form);
    ExitProcess();
}
