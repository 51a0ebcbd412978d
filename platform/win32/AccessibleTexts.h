#pragma once

#include "platform/FormDefinition.h"

#include <windows.h>

// Gives a control's window the accessible name and description of its
// definition, as a screen reader reads them through the system's
// accessibility interfaces: the system's own controls would otherwise carry
// no name (a tree, an edit) or only their caption. The system keeps the
// texts as annotations of the window; they go with it.
void AnnotateAccessibleTexts(HWND window, const TControlDefinition& definition);
