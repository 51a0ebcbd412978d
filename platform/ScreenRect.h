#pragma once

// A rectangle on the desktop in pixels: its top left corner and its size.
struct TScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TScreenRect&) const = default;
};

struct TScreenPoint {
    int x = 0;
    int y = 0;
};
