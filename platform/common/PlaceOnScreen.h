#pragma once

#include "platform/ScreenRect.h"

// Where a window's outer frame goes on a screen's work area: its stored place
// is kept wherever the frame fits; on a smaller screen it moves just enough to
// fit, and where it cannot fit, its top left corner stays on the screen.
// Returns the frame's new top left corner.
TScreenPoint PlaceOnScreen(const TScreenRect& frame, const TScreenRect& area);
