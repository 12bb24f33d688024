#include "common/thread_state.h"

#include <list>

#include "common/locks.h"

namespace lattix {
namespace {

// The list owns the records. A thread-local object with a destructor could run it after the library has been unloaded.
std::list<QV_THREAD_STATE> threadStates;
thread_local QV_THREAD_STATE* ownState = nullptr;

}  // namespace

QV_THREAD_STATE& QVGetThreadState() {
    if (!ownState) {
        const std::scoped_lock lock(QVSharedLock);
        ownState = &threadStates.emplace_back();
    }
    return *ownState;
}

void QVFreeThreadStates() {
    threadStates.clear();
    ownState = nullptr;
}

}  // namespace lattix
