#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "platform/types.h"

namespace lattix {

struct TaskMemoryDeleter {
    void operator()(void* block) const { CoTaskMemFree(block); }
};

// A block of the COM task allocator: memory that one side of an interface allocates and the other frees.
template <class T>
using TaskMemory = std::unique_ptr<T, TaskMemoryDeleter>;

// The bytes are not initialised.
inline TaskMemory<void> AllocateTaskMemory(size_t size) {
    TaskMemory<void> block(CoTaskMemAlloc(size));
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace lattix
