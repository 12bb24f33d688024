#include "platform/global_memory.h"

#include <algorithm>

#include "platform/win32/global_text.h"

namespace lattix {

void* MakeGlobalBytes(std::span<const uint8_t> bytes) {
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (auto* place = static_cast<uint8_t*>(block ? GlobalLock(block.get()) : nullptr)) {
        std::ranges::copy(bytes, place);
        GlobalUnlock(block.get());
    }
    return block.release();
}

std::vector<uint8_t> TakeGlobalBytes(void* handle) {
    const GlobalBlock block(handle);
    const auto* first = static_cast<const uint8_t*>(GlobalLock(handle));
    if (!first) return {};
    std::vector<uint8_t> bytes(first, first + GlobalSize(handle));
    GlobalUnlock(handle);
    return bytes;
}

bool IsWritableMemory(void* address, size_t size) {
    return address && !IsBadWritePtr(address, size);
}

}  // namespace lattix
