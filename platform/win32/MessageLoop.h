#pragma once

#include <windows.h>

// Hands one message of the thread's queue on as the application's message
// loop does, keyboard navigation of the main window included.
void DispatchLoopMessage(MSG& message);
