#pragma once

#include "driver/GPIBInterface.h"

#include <cstdint>
#include <string>

// The driver library as the benchmarks hold it: opened once, by the same bare
// name and search as the program, and kept open for the whole process, so
// that the program releasing its binding never unloads it and every benchmark
// measures calls, not loading. Its exports serve the reference sides: the
// driver's calls made on their own, straight to the library.
struct DriverLibrary {
#define GPIB_BENCHMARK_EXPORT(name, type) type* name = nullptr;
    GPIB_DRIVER_EXPORTS(GPIB_BENCHMARK_EXPORT)
#undef GPIB_BENCHMARK_EXPORT
};

// The device clear, send of the identification query and receive that a click
// on the instrument makes, straight into the library; gives the reply.
std::string QueryStraight(const DriverLibrary& driver, int board, std::uint16_t address);

// Opens the library on first use; null when it cannot be found or lacks one
// of its exports.
const DriverLibrary* HeldDriverLibrary();
