/*
 * Represents a global memory handle as a pointer to a heap vector, which taking the bytes frees,
 * so a handle can be taken only once.
 */
#include "platform/global_memory.h"

#include <memory>

namespace lattix {

using Block = std::vector<uint8_t>;

void* MakeGlobalBytes(std::span<const uint8_t> bytes) {
    return new Block(bytes.begin(), bytes.end());
}

Block TakeGlobalBytes(void* handle) {
    return std::move(*std::unique_ptr<Block>(static_cast<Block*>(handle)));
}

bool IsWritableMemory(void* address, size_t) {
    return address != nullptr;
}

}  // namespace lattix
