#include "platform/Application.h"

#include "platform/TForm.h"
#include "platform/common/ApplicationTitle.h"
#include "platform/common/MainForm.h"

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
    if (Ending())
        ExitProcess();
    Ending() = true;
    if (TForm* form = Application::MainForm())
        form->Destroy();
    ExitProcess();
}
