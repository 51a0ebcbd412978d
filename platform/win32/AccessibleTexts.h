#pragma once

#include "platform/FormDefinition.h"
#include "platform/TForm.h"

#include <windows.h>

// Gives a control's window the accessible name and description of its
// definition, as a screen reader reads them through the system's
// accessibility interfaces: the system's own controls would otherwise carry
// no name (a tree, an edit) or only their caption. The system keeps the
// texts as annotations of the window; they go with it.
void AnnotateAccessibleTexts(HWND window, const TControlDefinition& definition);

// A screen reader names a control that has no caption of its own (a tree, an
// edit) after the label that stands right before it in the window's order of
// children, where no annotation is read: each header bar or label whose text
// is such a control's accessible name is moved there. Panels and labels take
// no focus, so the Tab order stays as it was.
void PlaceLabelsBeforeTheirControls(const TForm::TNative& form);
