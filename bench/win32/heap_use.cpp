/*
 * Adds up the allocated blocks in the heaps of the process, each heap locked during its walk so
 * that other threads cannot change it meanwhile.
 */
#include "../figures.h"

#include <vector>

#include "platform/types.h"

namespace lattix::test {

size_t HeapBytesInUse() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());

    size_t bytes = 0;
    for (HANDLE heap : heaps) {
        HeapLock(heap);
        // A zeroed entry makes HeapWalk begin at the first block.
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData + entry.cbOverhead;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

}  // namespace lattix::test
