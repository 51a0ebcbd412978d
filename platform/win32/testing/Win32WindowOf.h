#pragma once

#include <windows.h>

class TControl;
class TForm;

// The system's windows behind a form and its controls, for tests of this
// backend that check what only the system can tell (frame, fonts, focus).
HWND Win32WindowOf(const TForm& form);
HWND Win32WindowOf(const TControl& control);
