#pragma once

#include <functional>
#include <string>

class TForm;

// The application object: its title, its main window and its message loop.
namespace Application {

// Creates the toolkit's application object, unless there is one already. The
// user's command line is not handed to the toolkit: the program takes none.
void Initialize();

// The title is the application's name (taskbar, window class) and the caption
// of every notice box. UTF-8.
void SetTitle(const std::string& title);
const std::string& Title();

// Builds a form, invisible, stores it in `reference` and runs its creation
// event. The first form created is the main window.
template <class Form> void CreateForm(Form*& reference)
{
    reference = new Form();
    reference->DoCreate();
}

// The main window, or null before one is created.
TForm* MainForm();

// Records the main window; the form does this itself when it is the first.
void SetMainForm(TForm* form);

// Shows the main window at its stored place and size and dispatches events
// until the main window has been closed.
void Run();

// Ends the message loop; closing the main window does this.
void Terminate();

// Runs at the start of EndProgram, before anything else it does. Tests that run
// the program's code in their own process set one, so that an end nobody
// expected fails the running test instead of ending the process with status 0.
// A hook that returns lets the end go on as usual.
using TProgramEndHook = std::function<void()>;
void SetProgramEndHook(TProgramEndHook hook);

}  // namespace Application

// The application's orderly end, on every path: hides the main window, runs its
// destruction event once and exits the process with status 0. Never returns.
[[noreturn]] void EndProgram();
