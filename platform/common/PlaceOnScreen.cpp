#include "platform/common/PlaceOnScreen.h"

#include <algorithm>

TScreenPoint PlaceOnScreen(const TScreenRect& frame, const TScreenRect& area)
{
    return {std::max(frame.left - std::max(0, frame.right - area.right), area.left),
            std::max(frame.top - std::max(0, frame.bottom - area.bottom), area.top)};
}
