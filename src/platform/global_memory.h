// Blocks of memory that are handed over by a handle, and pointers that arrive in a message.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

namespace lattix {

// Whoever receives the handle frees it. Null without memory.
void* MakeGlobalBytes(std::span<const uint8_t> bytes);
// Frees the block and answers what it held.
std::vector<uint8_t> TakeGlobalBytes(void* handle);

bool IsWritableMemory(void* address, size_t size);

}  // namespace lattix
