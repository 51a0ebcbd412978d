/*
 * Does with VirtualAlloc and VirtualProtect what the POSIX version does with mmap and mprotect:
 * the data ends right at a page without access.
 */
#include <windows.h>

#include <stdexcept>

#include "GuardedMemory.h"

namespace gpibsim::testing {

GuardedMemory::GuardedMemory(std::size_t bytes)
{
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t usable = (bytes + page - 1) / page * page;
    mappingBytes_ = usable + page;
    mapping_ = ::VirtualAlloc(nullptr, mappingBytes_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (mapping_ == nullptr) {
        throw std::runtime_error("cannot map guarded memory");
    }
    std::byte* start = static_cast<std::byte*>(mapping_);
    // VirtualProtect fails without a place for the old protection, even though it is not used
    // here.
    DWORD previous = 0;
    if (::VirtualProtect(start + usable, page, PAGE_NOACCESS, &previous) == 0) {
        ::VirtualFree(mapping_, 0, MEM_RELEASE);
        throw std::runtime_error("cannot protect the guard page");
    }
    // For 10 bytes and 4096-byte pages this is offset 4086.
    data_ = start + (usable - bytes);
}

GuardedMemory::~GuardedMemory()
{
    ::VirtualFree(mapping_, 0, MEM_RELEASE);
}

}  // namespace gpibsim::testing
