#include "platform/BusyCursor.h"

#include <windows.h>

namespace {

int busyDepth = 0;
HCURSOR cursorBefore = nullptr;

}  // namespace

// The wait cursor shows at once and stays while no message is handled. When
// the last one ends, the cursor from before comes back at once, and the
// pointer is set where it stands, so that the window under it chooses its own
// cursor again without waiting for the user to move the mouse.
TBusyCursor::TBusyCursor()
{
    if (busyDepth++ == 0)
        cursorBefore = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

TBusyCursor::~TBusyCursor()
{
    if (--busyDepth != 0)
        return;
    SetCursor(cursorBefore ? cursorBefore : LoadCursorW(nullptr, IDC_ARROW));
    POINT pointer{};
    if (GetCursorPos(&pointer))
        SetCursorPos(pointer.x, pointer.y);
}
