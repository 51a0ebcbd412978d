/*
 * Brings up the explorer's window inside a benchmark process and turns any message box into a
 * failed exit. The order matters: the box handler is installed first, then the driver library is
 * held, and only then are the application and its form created.
 */
#include "OffscreenExplorer.h"

#include "DriverLibrary.h"
#include "platform/Application.h"
#include "platform/MessageDialog.h"
#include "ui/measure_GPIB.h"

#include "platform/testing/User.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Keeps the caller's pointer, not a copy, so the name must stay valid as long as a box can appear.
const char* ProgramName = "";

void FailOnBox(TMessageBoxKind, const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s: unexpected box %s: %s\n", ProgramName, caption.c_str(), text.c_str());
    std::exit(1);
}

}  // namespace

bool StartOffscreenExplorer(const char* program)
{
    // Qt chooses its platform plugin when the application object is created, so this has to
    // precede Initialize; the 1 overrides a value already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return StartExplorer(program);
}

bool StartExplorer(const char* program)
{
    ProgramName = program;
    SetMessageBoxPresenter(FailOnBox);
    if (!HeldDriverLibrary()) {
        std::fprintf(stderr, "%s: no usable %s on the library search path\n", program, gpib::LibraryFileName);
        return false;
    }
    Application::Initialize();
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
    User::ShowAndWait(*Form1);
    return true;
}
