#pragma once

// Binding a library at run time: open it by name, look up an export, release it.
// This is the one place that knows the platform's loader; another platform's
// loader is another implementation of these three functions.
// NOTE: the names differ from the platform calls they wrap, since <windows.h>
// turns those into macros that would rename ours.

#include <string>

namespace platform {

// An open library; null when nothing is loaded.
using LibraryHandle = void*;

// From now on LoadDynamicLibrary opens its file in `folder` alone, by the
// file's full path, and searches nowhere else: for a program that is told which
// driver to use. The folder is taken relative to the current directory when it
// is not absolute. Nothing calls this in a program that searches.
void LoadLibrariesFrom(const std::string& folder);

// Opens the library through the platform's normal search for a bare file name
// (or in the folder that LoadLibrariesFrom named),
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
