#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "platform/roster.h"
#include "platform/window.h"

namespace lattix {

struct MouseEvent {
    UINT message = 0;
    POINT screenPoint{};
    WindowRef window{};
    UINT hitTest = 0;
};

// Sees each mouse message that this thread takes from its queue before the window does. The hook installed last comes
// first. A handler may remove or destroy its hook.
class MouseHook {
public:
    enum class Verdict { Pass, Swallow };
    using Handler = std::function<Verdict(const MouseEvent&)>;

    MouseHook() = default;
    MouseHook(const MouseHook&) = delete;
    MouseHook& operator=(const MouseHook&) = delete;
    ~MouseHook() { Remove(); }

    // A hook that is installed is removed first.
    bool Install(Handler handler);
    void Remove();
    bool IsInstalled() const { return handler_ != nullptr; }

    // For the system's side: shows an event to the hooks of this thread.
    static Verdict Offer(const MouseEvent& event);

private:
    // The system's one hook for a thread, which serves all of ours.
    static HHOOK HookThread();
    static void UnhookThread(HHOOK hook);

    std::shared_ptr<Handler> handler_;
    std::thread::id thread_;
    HHOOK hook_ = nullptr;
    MouseHook* next_ = nullptr;

    static inline Roster<MouseHook, &MouseHook::next_> installed_;
};

}  // namespace lattix
