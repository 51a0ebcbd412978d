#pragma once

#include <windows.h>

// The system's density calls of Windows 10, looked up at run time so that the
// program still starts on older systems, where the screen's one density holds.

// Tells the system that the program scales its windows itself, to the density
// of the monitor each stands on.
void UsePerMonitorDpiAwareness();
// The density of the monitor at a point of the screen.
UINT DpiAtPoint(POINT point);
// The outer frame of a window whose client area is `client`, at a density.
RECT FrameAroundClient(RECT client, DWORD style, DWORD extendedStyle, UINT dpi);
