#pragma once

#include <functional>
#include <string>

class TForm;

// The application object: its title, its main window and its message loop.
namespace Application {

// Creates the toolkit's application object, unless there is one already. The
// user's command line is not handed to the toolkit: the program takes none.
// From then on TERM, INT and HUP lead to the orderly end (EndProgram) as soon
// as the event handler in progress, and any driver call in it, has returned,
// and so does the loss of the display.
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

// The main window: the first form built, until it is destroyed; null before
// and after.
TForm* MainForm();

// Shows the main window at its stored place and size and dispatches events
// until the main window has been closed.
void Run();

// Ends the message loop; closing the main window does this.
void Terminate();

// For code that runs the program's own code inside its process (tests, fuzz
// targets): while a hook is set, EndProgram calls it in place of ending the
// process, once the orderly end's work is done. A test's hook fails the running
// test, so that an end nobody expected does not read as status 0; a fuzz target's
// throws, to unwind back to its owner. The hook must not return (the process
// aborts if it does). The end is over by then, so a later EndProgram begins a
// new one. Only code can set a hook.
using TProgramEndHook = std::function<void()>;
void SetProgramEndHook(TProgramEndHook hook);

// The exit status the orderly end gives the process. It is 0 unless a program
// without a window names another for the end it may take next; the window
// program never does.
void SetExitStatus(int status);

}  // namespace Application

// The application's orderly end, on every path: hides the main window, runs its
// destruction event once and exits the process with status 0 (or the one
// SetExitStatus named). Never returns.
[[noreturn]] void EndProgram();
