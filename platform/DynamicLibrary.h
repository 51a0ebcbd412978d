#pragma once

// Binding a library at run time: open it by name, look up an export, release it.
// This is the one place that knows the platform's loader; another platform's
// loader is another implementation of these three functions.
// NOTE: the names differ from the platform calls they wrap, since <windows.h>
// turns those into macros that would rename ours.

namespace platform {

// An open library; null when nothing is loaded.
using LibraryHandle = void*;

// Opens the library through the platform's normal search for a bare file name,
// resolving every symbol at once and keeping them out of the global namespace.
// Returns null when it cannot be found or loaded, after giving the loader's
// reason on standard error in one line. Warns there first of a search path
// that leads to folders relative to the current directory.
LibraryHandle LoadDynamicLibrary(const char* fileName);

// The address of the export `name`, or null when the library has none.
void* GetExportAddress(LibraryHandle library, const char* name);

// Releases a library that LoadDynamicLibrary opened. Its outcome is of no
// interest.
void FreeDynamicLibrary(LibraryHandle library);

}  // namespace platform
