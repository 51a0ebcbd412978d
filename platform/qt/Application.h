#pragma once

#include <functional>
#include <string>

class TForm;

// The application object: its title, its main window and its message loop.
namespace Application {

// Creates the toolkit's application object. The user's command line is not
// handed to the toolkit: the program takes none.
void Initialize();

// The title is the application's name (taskbar, window class) and the caption
// of every notice box.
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

}  // namespace Application

// The application's orderly end, on every path: hides the main window, runs its
// destruction event once and exits the process with status 0. Never returns.
[[noreturn]] void EndProgram();

// For code that goes through the program's end inside a process of its own (a
// fuzz target): while a hook is set, the end calls it in place of exiting. The
// hook must not return; it throws, to unwind back to its owner. The end is over
// by then, so a later EndProgram begins a new one. Only code can set a hook.
using TProgramEndHook = std::function<void()>;
void SetProgramEndHook(TProgramEndHook hook);
