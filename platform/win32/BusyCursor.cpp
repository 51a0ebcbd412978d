#include "platform/BusyCursor.h"

#include <windows.h>

namespace {

int busyDepth = 0;
HCURSOR cursorBefore = nullptr;

}  // namespace

// The wait cursor shows at once and stays while no message is handled; the
// windows' own cursors come back with the first mouse move after the call.
TBusyCursor::TBusyCursor()
{
    if (busyDepth++ == 0)
        cursorBefore = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

TBusyCursor::~TBusyCursor()
{
    if (--busyDepth == 0)
        SetCursor(cursorBefore);
}
