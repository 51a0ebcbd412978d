/*
 * Maps whole pages plus one more, bars access to the last and places the data so that it ends
 * where that page begins.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

#include "GuardedMemory.h"

namespace gpibsim::testing {

GuardedMemory::GuardedMemory(std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 10 bytes give 4096, and the data starts at
    // offset 4086.
    const std::size_t usable = (bytes + page - 1) / page * page;
    mappingBytes_ = usable + page;
    mapping_ = ::mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) {
        throw std::runtime_error("cannot map guarded memory");
    }
    std::byte* start = static_cast<std::byte*>(mapping_);
    if (::mprotect(start + usable, page, PROT_NONE) != 0) {
        ::munmap(mapping_, mappingBytes_);
        throw std::runtime_error("cannot protect the guard page");
    }
    data_ = start + (usable - bytes);
}

GuardedMemory::~GuardedMemory()
{
    ::munmap(mapping_, mappingBytes_);
}

}  // namespace gpibsim::testing
