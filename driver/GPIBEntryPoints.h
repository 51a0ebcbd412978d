#pragma once

#include "driver/GPIBInterface.h"
#include "platform/DynamicLibrary.h"

// The binding's state, shared inside the driver layer: the library handle and
// the twelve resolved addresses, valid only while the binding is bound.
struct TGPIBEntryPoints {
#define GPIB_ENTRY_POINT(name, type) type* name = nullptr;
    GPIB_DRIVER_EXPORTS(GPIB_ENTRY_POINT)
#undef GPIB_ENTRY_POINT
};

enum class TGPIBBinding { Unbound, Bound, Released };

extern platform::LibraryHandle GPIBLib;
extern TGPIBEntryPoints GPIBEntry;
extern TGPIBBinding GPIBBinding;

// True while calls into the library are allowed.
inline bool GPIBBound()
{
    return GPIBBinding == TGPIBBinding::Bound;
}

// A status cell as the driver's latest call left it; 0 while not bound.
inline int GPIBCell(const int* cell)
{
    return GPIBBound() ? *cell : 0;
}
