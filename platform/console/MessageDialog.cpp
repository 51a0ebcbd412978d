#include "platform/Application.h"
#include "platform/common/MessageBox.h"

#include <cstdio>

// There is no main window to hold while a box is open.
bool HoldMainWindow()
{
    return false;
}

void ReleaseMainWindow() { }

// A box is a line on standard error: the program's name, then the box's text,
// whatever its kind; the line stands for the box being closed at once.
void ShowSystemMessageBox(TMessageBoxKind, const std::string&, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", Application::Title().c_str(), text.c_str());
    std::fflush(stderr);
}
