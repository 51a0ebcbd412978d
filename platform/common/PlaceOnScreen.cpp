/*
 * Moves a window frame back inside a screen area.
 */
#include "platform/common/PlaceOnScreen.h"

#include <algorithm>

TScreenPoint PlaceOnScreen(const TScreenRect& frame, const TScreenRect& area)
{
    const int overRight = frame.left + frame.width - (area.left + area.width);
    const int overBottom = frame.top + frame.height - (area.top + area.height);
    // Left 900 and width 300 in an area from 0 to 1000 overhang by 200, giving 700; width 1200
    // gives 0.
    return {std::max(frame.left - std::max(0, overRight), area.left),
            std::max(frame.top - std::max(0, overBottom), area.top)};
}
