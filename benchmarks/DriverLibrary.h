#pragma once

#include "driver/GPIBInterface.h"

// The driver library as the benchmarks hold it: opened once, by the same bare
// name and search as the program, and kept open for the whole process, so
// that the program releasing its binding never unloads it and every benchmark
// measures calls, not loading. Its exports serve the reference sides: the
// driver's calls made on their own, straight to the library.
struct DriverLibrary {
    gpib::SendIFCFn* SendIFC = nullptr;
    gpib::ibfindFn* ibfind = nullptr;
    gpib::FindLstnFn* FindLstn = nullptr;
    gpib::DevClearFn* DevClear = nullptr;
    gpib::SendFn* Send = nullptr;
    gpib::ReceiveFn* Receive = nullptr;
};

// Opens the library on first use; null when it cannot be found or lacks one
// of the exports above.
const DriverLibrary* HeldDriverLibrary();
