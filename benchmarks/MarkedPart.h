#pragma once

#include <valgrind/callgrind.h>

// Counts the instructions of the work under the name, for
// InstructionsOfMarkedParts (CallgrindRun.h). Outside callgrind it only does
// the work.
template <class Work> void RunMarkedPart(const char* name, Work&& work)
{
    CALLGRIND_ZERO_STATS;
    work();
    CALLGRIND_DUMP_STATS_AT(name);
}
