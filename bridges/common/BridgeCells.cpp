#include "BridgeCells.h"

#include "driver/GPIBLibraryExport.h"

// The bridge's own status cells: the program reads these, never the cells of
// whatever the bridge forwards to.
extern "C" {
GPIB_LIBRARY_EXPORT int user_ibsta = 0;
GPIB_LIBRARY_EXPORT int user_iberr = 0;
GPIB_LIBRARY_EXPORT int user_ibcnt = 0;
}

namespace bridge {

void PublishCells(const gpib::StatusCells& cells) noexcept
{
    user_ibsta = cells.ibsta;
    user_iberr = cells.iberr;
    user_ibcnt = cells.ibcnt;
}

}  // namespace bridge
