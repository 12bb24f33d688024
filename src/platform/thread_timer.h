#pragma once

#include <functional>
#include <thread>

#include "platform/roster.h"
#include "platform/types.h"

namespace lattix {

// A repeating timer without a window, run by the message loop of the thread that started it. A handler may stop or
// destroy its timer.
class ThreadTimer {
public:
    using Handler = std::function<void()>;

    ThreadTimer() = default;
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;
    ~ThreadTimer() { Stop(); }

    // Restarts a timer that is running.
    bool Start(UINT milliseconds, Handler handler);
    void Stop();
    bool IsRunning() const { return id_ != 0; }

    // For the system's side: runs the handler of this thread's timer with that id.
    static void Tick(UINT_PTR id);

private:
    static UINT_PTR StartSystemTimer(UINT milliseconds);
    static void StopSystemTimer(UINT_PTR id);

    Handler handler_;
    std::thread::id thread_;
    UINT_PTR id_ = 0;
    ThreadTimer* next_ = nullptr;

    static inline Roster<ThreadTimer, &ThreadTimer::next_> running_;
};

}  // namespace lattix
