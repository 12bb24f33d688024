#pragma once

#include <functional>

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

private:
    UINT_PTR id_ = 0;
};

}  // namespace lattix
