#pragma once

#include "driver/GPIBInterface.h"

#include <type_traits>

// For the libraries that implement the driver interface (the simulated bench and
// the bridges), not for the program that binds it.

// On Windows a module definition file names what leaves the library; elsewhere
// everything is hidden but what is marked so.
#ifdef _WIN32
#define GPIB_LIBRARY_EXPORT
#else
#define GPIB_LIBRARY_EXPORT [[gnu::visibility("default")]]
#endif

// The program binds every export through the types of GPIBInterface.h, calling
// convention included; a mismatch would only show as a crash at run time, so a
// library states GPIB_EXPECT_EXPORT_TYPES once, after its definitions, to catch
// it at compile time.
#define GPIB_EXPECT_EXPORT_TYPE(name, type)                                                                            \
    static_assert(std::is_same_v<decltype(name), type>, #name " must have the type the program binds it with");
#define GPIB_EXPECT_EXPORT_TYPES GPIB_DRIVER_EXPORTS(GPIB_EXPECT_EXPORT_TYPE)
