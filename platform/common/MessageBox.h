#pragma once

#include "platform/MessageDialog.h"

#include <string>

// The backend's parts of a message box; the common part converts the text,
// holds the main window and hands the box to a test's presenter instead, when
// one is set.

// Keeps the main window from every input, the accessibility interface's
// actions included (which a modal box alone does not stop), and keeps its
// focus; false when there is no main window or it is held already.
bool HoldMainWindow();
// Gives the main window its input and its focus back.
void ReleaseMainWindow();

// The system's modal box, centred on the screen and owned by no window, with
// the normal cursor, returning once the user has closed it. Caption and text
// are UTF-8.
void ShowSystemMessageBox(TMessageBoxKind kind, const std::string& caption, const std::string& text);
