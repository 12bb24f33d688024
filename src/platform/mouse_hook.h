#pragma once

#include <functional>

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

    // Replaces the handler of a hook that is installed.
    bool Install(Handler handler);
    void Remove();
    bool IsInstalled() const { return static_cast<bool>(handler_); }

private:
    friend struct MouseHookChain;

    Handler handler_;
    HHOOK hook_ = nullptr;
};

}  // namespace lattix
