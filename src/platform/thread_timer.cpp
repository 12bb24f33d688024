#include "platform/thread_timer.h"

#include <utility>

namespace lattix {

bool ThreadTimer::Start(UINT milliseconds, Handler handler) {
    Stop();
    handler_ = std::move(handler);
    thread_ = std::this_thread::get_id();
    id_ = StartSystemTimer(milliseconds);
    if (IsRunning()) running_.Add(*this);
    return IsRunning();
}

void ThreadTimer::Stop() {
    if (!IsRunning()) return;
    running_.Remove(*this);
    const UINT_PTR id = std::exchange(id_, 0);
    // To another thread the id means another timer.
    if (thread_ == std::this_thread::get_id()) StopSystemTimer(id);
}

void ThreadTimer::Tick(UINT_PTR id) {
    const auto thread = std::this_thread::get_id();
    const ThreadTimer* timer =
        running_.Find([&](const ThreadTimer& candidate) { return candidate.id_ == id && candidate.thread_ == thread; });
    if (!timer) return StopSystemTimer(id);
    try {
        const Handler handler = timer->handler_;
        handler();
    } catch (...) {
        // The system called us; the next tick may do better.
    }
}

}  // namespace lattix
