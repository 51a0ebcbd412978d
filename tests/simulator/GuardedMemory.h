#pragma once

#include <cstddef>

namespace gpibsim::testing {

// Memory that ends right before a page the process may not touch, so that a call
// reading or writing one byte past the end crashes the test instead of passing
// unnoticed.
class GuardedMemory {
public:
    explicit GuardedMemory(std::size_t bytes);
    ~GuardedMemory();
    GuardedMemory(const GuardedMemory&) = delete;
    GuardedMemory& operator=(const GuardedMemory&) = delete;

    // The first of the bytes asked for; the guard page follows the last one.
    void* Data() const { return data_; }

private:
    void* mapping_ = nullptr;
    std::size_t mappingBytes_ = 0;
    void* data_ = nullptr;
};

// count elements of T, the last one touching the guard page.
template <typename T> class GuardedArray {
public:
    explicit GuardedArray(std::size_t count) : memory_(count * sizeof(T)) { }

    T* data() const { return static_cast<T*>(memory_.Data()); }
    T& operator[](std::size_t index) const { return data()[index]; }

private:
    GuardedMemory memory_;
};

}  // namespace gpibsim::testing
