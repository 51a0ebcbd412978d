#pragma once

// A rectangle on the desktop in pixels. Whether `right` and `bottom` are the
// last pixel inside or the first outside is the backend's own convention; it
// only has to be the same for every rectangle handed in together.
struct TScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct TScreenPoint {
    int x = 0;
    int y = 0;
};

// Where a window's outer frame goes on a screen's work area: its stored place
// is kept wherever the frame fits; on a smaller screen it moves just enough to
// fit, and where it cannot fit, its top left corner stays on the screen.
// Returns the frame's new top left corner.
TScreenPoint PlaceOnScreen(const TScreenRect& frame, const TScreenRect& area);
