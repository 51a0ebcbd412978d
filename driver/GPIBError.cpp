#include "driver/GPIB.h"
#include "GPIBEntryPoints.h"
#include "GPIBErrorText.h"
#include "platform/Application.h"
#include "platform/MessageDialog.h"

// Each box is composed from the cells as they stand when it is composed; no
// driver call comes between the failed call and the last box.
void GPIBError(const std::string& message)
{
    ShowErrorBox(GPIBErrorStatusText(message, GPIBCell(GPIBEntry.user_ibsta), GPIBCell(GPIBEntry.user_iberr)));
    ShowErrorBox(GPIBErrorStatusBitsText(GPIBCell(GPIBEntry.user_ibsta)));
    ShowErrorBox(GPIBErrorCodeText(GPIBCell(GPIBEntry.user_iberr)));
    ShowErrorBox(GPIBErrorCountText(GPIBCell(GPIBEntry.user_ibcnt)));
    CloseGPIB();
    EndProgram();
}
